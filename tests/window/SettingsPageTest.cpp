/*
 * Checks that the settings page stores a choice as soon as it is made, follows values changed
 * elsewhere, and asks before it clears the history. IsolatedHome comes first in every test, so
 * that the prefs, the history folder and the trash are temporary ones, and so that a page built
 * after it is destroyed before the real paths return. A MemoryFileManager takes the place of the
 * system's file manager and records what it was asked to open.
 */
#include "window/SettingsPage.h"

#include "base/Lang.h"
#include "base/Prefs.h"
#include "history/PointHistory.h"
#include "platform/Platform.h"
#include "platform/memory/MemoryFileManager.h"
#include "window/IsolatedHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Imitates a choice by the user: setCurrentIndex() alone doesn't emit activated(), so the signal
// is sent by hand. The entry is found by its data, not its translated label. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void pick(QComboBox* box, const QVariant& value) {
    const int at = box->findData(value);
    ASSERT_GE(at, 0);
    box->setCurrentIndex(at);
    emit box->activated(at);
}
}  // namespace

TEST(SettingsPage, NoTriggerKeyStoresTheEmptySetAndSaysCaptureIsOff) {
    IsolatedHome home;
    SettingsPage page;
    EXPECT_EQ(page.keysFooter()->text(), "勾了几个，哪个先按下就用哪个，松开同一个才贴出。");
    // Both keys are on by default, so one click on each leaves none chosen.
    page.keyToggle(PointKey::fn)->click();
    page.keyToggle(PointKey::leftOption)->click();
    EXPECT_EQ(Prefs::store().value(Prefs::Key::pointKeys).toString(), "");
    EXPECT_TRUE(page.pointKeys().empty());
    EXPECT_EQ(page.keysFooter()->text(), "一个都不勾就是关掉圈来讲。");
    page.keyToggle(PointKey::leftOption)->click();
    EXPECT_EQ(Prefs::store().value(Prefs::Key::pointKeys).toString(), "leftOption");
}

TEST(SettingsPage, FollowsTriggerKeysStoredElsewhere) {
    IsolatedHome home;
    SettingsPage page;
    // The change goes through Prefs, not the page, and the open page must follow it: custom is
    // ticked and both defaults are cleared.
    Prefs::setPointKeys({PointKey::custom});
    EXPECT_FALSE(page.keyToggle(PointKey::fn)->isChecked());
    EXPECT_FALSE(page.keyToggle(PointKey::leftOption)->isChecked());
    EXPECT_TRUE(page.keyToggle(PointKey::custom)->isChecked());
    EXPECT_EQ(page.pointKeys(), PointKeySet{PointKey::custom});
}

TEST(SettingsPage, ClearingAsksFirstThenMovesTheHistoryToTheTrash) {
    IsolatedHome home;
    // The history must be on disk before the page is built; its two lines are the 2 records in the
    // summary.
    QDir().mkpath(PointHistory::dir());
    QFile lines(PointHistory::file());
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    lines.write("{\"id\":1}\n{\"id\":2}\n");
    lines.close();

    SettingsPage page;
    page.show();
    EXPECT_TRUE(page.historySummary()->text().startsWith("2 条记录"));
    page.clearButton()->click();
    // The click returns while the question is still open, so the test can look at the disk before
    // it answers.
    ASSERT_TRUE(page.confirmation());
    EXPECT_TRUE(QFile::exists(PointHistory::file()));  // nothing goes before the answer
    EXPECT_EQ(page.confirmation()->text(), "清空全部圈来讲记录？");
    QPushButton* go = nullptr;
    // The button is found by its label; if that changes, go stays null and the ASSERT below ends
    // the test before the click.
    for (QAbstractButton* b : page.confirmation()->buttons())
        if (b->text() == "清空(挪进废纸篓)") go = qobject_cast<QPushButton*>(b);
    ASSERT_TRUE(go);
    go->click();
    // The folder moves as a whole and keeps the name "history" in the trash.
    EXPECT_FALSE(QFile::exists(PointHistory::dir()));
    EXPECT_TRUE(QDir(Paths::dataHome() + "/Trash/files").exists("history"));
    EXPECT_TRUE(page.historySummary()->text().startsWith("0 条记录 · ")) << page.historySummary()->text().toStdString();
}

TEST(SettingsPage, AnotherLanguageOffersARestartAndTheLaunchLanguageTakesItBack) {
    IsolatedHome home;
    SettingsPage page;
    page.show();
    EXPECT_FALSE(page.restartRow()->isVisible());
    // Picks a language that surely differs from the one at launch: ja, or en if ja is that one.
    const Lang other = Lang::chosenAtLaunch() == Lang::ja ? Lang::en : Lang::ja;
    pick(page.langPicker(), other.rawValue());
    EXPECT_TRUE(page.restartRow()->isVisible());
    EXPECT_EQ(Prefs::store().value(Prefs::Key::lang).toString(), other.rawValue());
    // The offer depends on the launch language, not on the previous choice, so going back to it
    // withdraws the restart.
    pick(page.langPicker(), Lang::chosenAtLaunch().rawValue());
    EXPECT_FALSE(page.restartRow()->isVisible());
}

TEST(SettingsPage, PickersStoreAtOnce) {
    IsolatedHome home;
    SettingsPage page;
    // Zero days means keeping records without end, as the label checked below says, not deleting
    // them at once.
    pick(page.keepPicker(), 0);
    EXPECT_EQ(Prefs::keepDays(), 0);
    EXPECT_EQ(page.keepPicker()->currentText(), "一直保存");
    pick(page.appearancePicker(), "dark");
    EXPECT_EQ(Prefs::appearance(), Appearance::dark);
    Prefs::setAppearance(Appearance::light);  // the top bar's switch
    EXPECT_EQ(page.appearancePicker()->currentData().toString(), "light");
    // The appearance in force belongs to the whole process, so light is restored for later tests.
    Appearances::apply(Appearance::light);
}

TEST(SettingsPage, OpeningTheRecordsFolderMakesItPrivateFirst) {
    IsolatedHome home;
    MemoryFileManager files;
    Platform::use(&files);
    // Nothing in this test has made the history folder, so openHistory() has to create it before
    // handing it over.
    SettingsPage::openHistory();
    Platform::drop<FileManager>();
    EXPECT_EQ(files.opened, QStringList{PointHistory::dir()});
    // On a folder the execute bit is the right to enter it, so it is checked along with reading.
    const QFileDevice::Permissions mode = QFileInfo(PointHistory::dir()).permissions();
    EXPECT_TRUE(mode & QFileDevice::ExeOwner);
    EXPECT_FALSE(mode & (QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
}
