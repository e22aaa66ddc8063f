/*
 * Checks the personal word list, from the editor on the vocab page down to its text file, and the
 * list of learned corrections. VocabPage loads the file when it is built and saves as the text
 * changes. A file that can't be read as UTF-8 is set aside under another name, not overwritten,
 * and a failed save must leave the old contents whole. LearnedFixes shows the pairs of the shared
 * Corrections store, which IsolatedHome replaces with one of its own for the test.
 */
#include "window/VocabPage.h"

#include "base/FileTrouble.h"
#include "base/Notifications.h"
#include "delivery/Corrections.h"
#include "speech/Vocab.h"
#include "window/FixRow.h"
#include "window/IsolatedHome.h"
#include "window/LearnedFixes.h"
#include "window/VocabFile.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// A file that can't be opened reads as empty bytes, so the caller's comparison fails and the test
// still runs on.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    // Making the parent folders also lets a test put a folder where the word file belongs, by
    // writing to a path below it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList asideFiles() {
    // Folders are listed too, because a folder found in the file's place is set aside in the same
    // way.
    return QDir(QFileInfo(Vocab::userFile()).absolutePath()).entryList({"vocab.txt.bad-*"}, QDir::Files | QDir::Dirs);
}

// A larger minutesAgo makes an older pair, which lets a test control the order by time.
Corrections::Item item(const QString& wrong, const QString& right, qint64 count, int minutesAgo) {
    Corrections::Item i;
    i.wrong = wrong;
    i.right = right;
    i.count = count;
    i.last = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    return i;
}
}  // namespace

TEST(VocabPage, AMissingFileIsSeededAndTypingAWordCountsAndSavesIt) {
    IsolatedHome home;
    VocabPage page;
    EXPECT_EQ(read(Vocab::userFile()), Vocab::seedText().toUtf8());
    EXPECT_EQ(page.countNote()->text(), "0 个自己加的词");
    page.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(page.editor(), "MyProject");
    EXPECT_EQ(page.countNote()->text(), "1 个自己加的词");
    // The seed ends with the comment line "# MyProject" and a newline. The typed word therefore
    // starts a line of its own and counts, while the same word in the comment doesn't.
    EXPECT_TRUE(read(Vocab::userFile()).endsWith("# MyProject\nMyProject"));
    QTest::keyClick(page.editor(), Qt::Key_Return);
    QTest::keyClicks(page.editor(), "# note");
    EXPECT_EQ(page.countNote()->text(), "1 个自己加的词");
    // Undoing must reach the file as well, not only the editor.
    page.editor()->undo();
    EXPECT_FALSE(read(Vocab::userFile()).contains("# note"));
}

TEST(VocabPage, AFileThatIsNotUtf8IsSetAsideAndItsReadableLinesKept) {
    IsolatedHome home;
    // The bytes FF and FE never occur in UTF-8, so the second line can't be decoded while the
    // first one can.
    const QByteArray bad("word\n\xff\xfe broken\n");
    write(Vocab::userFile(), bad);
    VocabPage page;
    const QStringList aside = asideFiles();
    ASSERT_EQ(aside.size(), 1);
    // The file set aside keeps the bytes as they were, including those the editor can't show.
    EXPECT_EQ(read(QFileInfo(Vocab::userFile()).absolutePath() + "/" + aside[0]), bad);
    EXPECT_EQ(page.editor()->toPlainText(), "word\n");
    EXPECT_EQ(page.countNote()->text(), "1 个自己加的词");
    EXPECT_EQ(FileTrouble::told().filter(QFileInfo(Vocab::userFile()).absolutePath() + "/" + aside[0]).size(), 1)
        << "the user is told where the bytes went";
    QTest::keyClicks(page.editor(), "x");
    // By now the word file holds readable text, so saving again must not set a second one aside.
    EXPECT_EQ(asideFiles().size(), 1);
}

TEST(VocabPage, AnUnreadableFileIsSetAsideToo) {
    IsolatedHome home;
    // A folder in the file's place: no user can read it as text, root included.
    write(Vocab::userFile() + "/inside", "mine\n");
    VocabPage page;
    EXPECT_EQ(asideFiles().size(), 1);
    // Nothing could be read from the folder, so the page starts from the seed text, as with a
    // missing file.
    EXPECT_EQ(page.editor()->toPlainText(), Vocab::seedText());
}

TEST(VocabFile, AWordAddedOnAFullDiskLeavesTheFileWhole) {
    IsolatedHome home;
    ASSERT_TRUE(VocabFile::save("MyProject\n"));
    {
        // Writes fail as long as this object lives; the braces end it before the save that must
        // succeed.
        FullDisk full;
        EXPECT_FALSE(VocabFile::save("MyProject\nOtherName\n"));
    }
    // Emptying the file before writing would have lost the first word here; a failed save must
    // change nothing.
    EXPECT_EQ(read(Vocab::userFile()), "MyProject\n");
    EXPECT_TRUE(VocabFile::save("MyProject\nOtherName\n"));
    EXPECT_EQ(read(Vocab::userFile()), "MyProject\nOtherName\n");
}

TEST(VocabFile, OldHeadersAreRenamedOnlyOnCommentLines) {
    // The third line holds the old header after a word, so it is the user's own text and must
    // stay. The last line also gains a space before the new name.
    const QString before = "# Tidel「圈来讲」词本: 一行一个\n# 改完保存就生效, 不用重开 Tidel\n"
                           "word # Tidel「圈来讲」词本:\n# 潮沃「圈来讲」词本: x, 不用重开潮沃";
    const QString after = "# Vorn Tide「圈来讲」词本: 一行一个\n# 改完保存就生效, 不用重开 Vorn Tide\n"
                          "word # Tidel「圈来讲」词本:\n# Vorn Tide「圈来讲」词本: x, 不用重开 Vorn Tide";
    EXPECT_EQ(VocabFile::rewriteLegacy(before), after);
    // Text that has already been renamed must come through unchanged.
    EXPECT_EQ(VocabFile::rewriteLegacy(after), after);
}

TEST(VocabFile, LoadingWritesBackARenamedHeader) {
    IsolatedHome home;
    write(Vocab::userFile(), "# Tidel「圈来讲」词本: a\nword");
    const VocabFile::Loaded loaded = VocabFile::load();
    EXPECT_EQ(loaded.text, "# Vorn Tide「圈来讲」词本: a\nword");
    EXPECT_EQ(read(Vocab::userFile()), loaded.text.toUtf8());
}

TEST(VocabPage, NamesTheBuiltInWords) {
    EXPECT_EQ(VocabPage::builtInText(), "另外自带 105 个常用词，比如 Cursor、Claude、Claude Code、ChatGPT、GPT，不用再加。");
}

TEST(LearnedFixes, LearnedPairsFirstThenTheRestEachNewestFirst) {
    // Two corrections make a pair learned, so GPT (1 minute old) and Claude (30) come first, then
    // "the" (5) and "50" (10). The pair 15 to 50 stays unlearned even after 3 times, and its note
    // gives only the count.
    const QList<Corrections::Item> items{item("cloud", "Claude", 2, 30), item("teh", "the", 1, 5),
                                         item("15", "50", 3, 10), item("gpt", "GPT", 4, 1)};
    const auto shown = LearnedFixes::arrange(items);
    QStringList order, notes;
    for (const auto& s : shown) {
        order << s.item.right;
        notes << s.note;
    }
    EXPECT_EQ(order, (QStringList{"GPT", "Claude", "the", "50"}));
    EXPECT_EQ(notes, (QStringList{"改过 4 次，已学会", "改过 2 次，已学会", "见过 1 次，再改 1 次就学会", "见过 3 次"}));
}

TEST(LearnedFixes, ListsTheStoreAndDeletingRemovesARow) {
    IsolatedHome home;
    Corrections& store = Corrections::shared();
    store.record({{"cloud", "Claude"}});
    // Recording the same pair again takes it to 2 and makes it learned; it stays one row.
    store.record({{"cloud", "Claude"}});
    store.record({{"teh", "the"}});
    LearnedFixes fixes;
    ASSERT_EQ(fixes.shown().size(), 2);
    EXPECT_TRUE(fixes.shown()[0].learned);
    EXPECT_FALSE(fixes.emptyNote()->isVisibleTo(&fixes));
    auto rows = fixes.findChildren<FixRow*>();
    ASSERT_EQ(rows.size(), 2);
    // The learned pair stands first, so removing row 0 must leave "the".
    rows[0]->removeButton()->click();
    // The row may go only after click() has returned, so the test runs the event loop for up to 10
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixes.shown().size() == 1; }, 10000)) << fixes.shown().size();
    EXPECT_EQ(fixes.shown()[0].item.right, "the");
}

TEST(FixRow, ShowsFileTextAsPlainText) {
    // By default a QLabel guesses the format and would render tags like these; the stored words
    // must appear exactly as written.
    Corrections::Item i = item("<img src=x>", "<b>bold</b>", 2, 0);
    FixRow row(i, "note", false, [] {});
    for (QLabel* label : row.findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(row.accessibleName(), "<img src=x> 改成 <b>bold</b>，note");
}
