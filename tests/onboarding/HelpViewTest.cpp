/*
 * Drives the help view through its public calls and reads the results from its model and buttons.
 * The view gets its diagnostics text and save path from the process-wide HelpPorts, so tests
 * replace those functions first and put the old ones back at the end. Generation reports through
 * modelChanged and has to be waited for; a save is checked right after the call.
 */
#include "onboarding/HelpView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {
// Finds the first button with exactly this text at any depth, hidden ones included, or null if
// there is none.
QPushButton* button(QWidget& w, const QString& text) {
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Copies the shared ports when declared and writes them back when the test ends, even if an ASSERT
// returns early. Declare it before changing a port, or the changed one is what gets saved.
struct Ports {
    HelpPorts saved = HelpPorts::shared();
    ~Ports() { HelpPorts::shared() = saved; }
};
}

TEST(HelpView, GeneratesReviewsAndSavesTheDocument) {
    Ports restore;
    QTemporaryDir dir;
    int made = 0;
    HelpPorts::shared().diagnostics = [&made] {
        ++made;
        return QStringLiteral("{\n    \"appVersion\": \"1\"\n}\n");
    };
    const QString target = dir.filePath("VornTide-diagnostics.json");
    HelpPorts::shared().savePath = [&target](QWidget*) { return target; };
    HelpView view;
    ASSERT_NE(button(view, "生成诊断信息"), nullptr);
    EXPECT_TRUE(button(view, "保存诊断文件…")->isHidden());  // nothing to save yet
    // wait() counts only emissions that come after it starts, so each round needs modelChanged to
    // arrive later than the generateDiagnostics call itself.
    QSignalSpy changed(&view, &HelpView::modelChanged);
    for (int i = 0; i < 2; ++i) {
        view.generateDiagnostics();
        ASSERT_TRUE(changed.wait(5000));
    }
    EXPECT_EQ(made, 2);
    EXPECT_EQ(view.model().diagnostics.value(), "{\n    \"appVersion\": \"1\"\n}\n");  // replaced, not appended
    EXPECT_FALSE(button(view, "保存诊断文件…")->isHidden());
    view.saveDiagnostics();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), view.model().diagnostics->toUtf8());
    EXPECT_FALSE(view.model().problem);
}

TEST(HelpView, AFailedSaveSaysSoAndKeepsThePreview) {
    Ports restore;
    HelpPorts::shared().diagnostics = [] { return QStringLiteral("{}"); };
    // No new file can be created directly under /proc, even by root, so this save fails on any
    // account.
    HelpPorts::shared().savePath = [](QWidget*) { return QStringLiteral("/proc/VornTide-diagnostics.json"); };
    HelpView view({QStringLiteral("{}"), std::nullopt});
    view.saveDiagnostics();
    EXPECT_EQ(view.model().problem.value_or(""), "保存失败，请检查目标文件夹权限后重试。");
    EXPECT_EQ(view.model().diagnostics.value_or(""), "{}");
}

TEST(HelpView, FailedGenerationKeepsThePreviousDocument) {
    Ports restore;
    // A null string is how the port reports that no document could be made.
    HelpPorts::shared().diagnostics = [] { return QString(); };
    HelpView view({QStringLiteral("{\"a\":1}"), std::nullopt});
    QSignalSpy changed(&view, &HelpView::modelChanged);
    view.generateDiagnostics();
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(view.model().problem.value_or(""), "暂时无法生成诊断信息，请稍后重试。");
    EXPECT_EQ(view.model().diagnostics.value_or(""), "{\"a\":1}");
}

TEST(HelpView, DiagnosticsSectionHiddenWhileNothingMakesIt) {
    Ports restore;
    HelpPorts::shared().diagnostics = nullptr;
    HelpView view;
    // The view is never shown, so isVisibleTo asks whether the button would appear with it; that
    // also covers a button whose enclosing section is hidden.
    EXPECT_TRUE(button(view, "生成诊断信息")->isHidden() || !button(view, "生成诊断信息")->isVisibleTo(&view));
}

TEST(HelpView, SupportMailCarriesTheRunningVersion) {
    HelpPorts ports;
    ports.version = "1.4.2";
    ports.build = "88";
    ports.supportMail = "help@example.org";
    const QUrl url = HelpView::mailUrl(ports);
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "help@example.org");
    const QUrlQuery q(url);
    EXPECT_EQ(q.queryItemValue("subject", QUrl::FullyDecoded), "Vorn Tide 1.4.2 (88)");
    EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded), "请描述问题、复现步骤和预期结果。");
}
