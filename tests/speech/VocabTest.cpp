/*
 * Checks how the vocabulary is put together from the user's file, the learned words and the
 * built-in list, in that order of precedence. The fixture points the home folder at a scratch
 * directory, so userFile() resolves inside it. The tests write raw bytes there and read them back
 * through user(), personalWords() and words().
 */
#include "speech/Vocab.h"

#include "base/FileTrouble.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct VocabTest : ::testing::Test {
    QTemporaryDir home;
    void SetUp() override { qputenv("CFFIXED_USER_HOME", home.path().toUtf8()); }
    void TearDown() override {
        qunsetenv("CFFIXED_USER_HOME");
        // The learned words are state shared by the whole process, so they are cleared here to
        // keep them out of the next test.
        Vocab::setLearnedWords({});
    }
    void write(const QByteArray& bytes) {
        // The scratch home starts out empty, so the folders leading to the file have to be made
        // first.
        QDir().mkpath(QFileInfo(Vocab::userFile()).absolutePath());
        QFile f(Vocab::userFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};
}

TEST(VocabBuiltIn, HoldsItsHundredAndFiveWords) {
    const QStringList& b = Vocab::builtIn();
    EXPECT_EQ(b.size(), 105);
    EXPECT_TRUE(b.contains(QStringLiteral("多图一起贴")));
    EXPECT_EQ(b.first(), QStringLiteral("Vorn Tide"));
    EXPECT_EQ(b.last(), QStringLiteral("1.0"));
    EXPECT_EQ(b.mid(8, 5), QStringList({"Mac mini", "SwiftUI", "UIKit", "AppKit", "Xcode"}));
}

TEST(VocabParse, TrimsHorizontalSpaceAndDropsCommentsAndBlankLines) {
    // "\r\n", a lone "\r", U+2028 and the vertical tab each end a line. A "#" starts a comment
    // only as the first character after the blanks, so "ga#mma" stays whole, and the repeated
    // "alpha" is kept. The literal is split after \x0B because the "a" would otherwise be read as
    // another hex digit.
    const QString text = QStringLiteral("  alpha\t\r\n\u3000beta\u3000\n   \n  # note\nga#mma\rdelta\u2028eps\x0B" "alpha\n");
    EXPECT_EQ(Vocab::parse(text), QStringList({"alpha", "beta", "ga#mma", "delta", "eps", "alpha"}));
    EXPECT_TRUE(Vocab::parse(Vocab::seedText()).isEmpty());
}

TEST_F(VocabTest, SeededFileHasNoUserWordsAndIsNotOverwritten) {
    Vocab::seed();
    QFile f(Vocab::userFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), Vocab::seedText());
    EXPECT_TRUE(Vocab::seedText().startsWith(QStringLiteral("# Vorn Tide「圈来讲」词本: ")));
    EXPECT_EQ(Vocab::seedText().count('\n'), 5);
    EXPECT_TRUE(Vocab::user().isEmpty());
    Vocab::setLearnedWords([] { return QStringList{"Kestrel"}; });
    EXPECT_EQ(Vocab::words().first(), QStringLiteral("Kestrel"));
    EXPECT_EQ(Vocab::words().mid(1), Vocab::builtIn());
    write("mine\n");
    Vocab::seed();
    EXPECT_EQ(Vocab::user(), QStringList{"mine"});
}

TEST_F(VocabTest, RepeatsStayInTheUserListAndAreMergedEverywhereElse) {
    write("Docker\nfoo\nfoo\n");
    Vocab::setLearnedWords([] { return QStringList{"foo", "bar"}; });
    EXPECT_EQ(Vocab::user(), QStringList({"Docker", "foo", "foo"}));
    EXPECT_EQ(Vocab::personalWords(), QStringList({"Docker", "foo", "bar"}));
    const QStringList words = Vocab::words();
    EXPECT_EQ(words.mid(0, 3), QStringList({"Docker", "foo", "bar"}));
    EXPECT_EQ(words.count("Docker"), 1);
    // Three personal words plus the 105 built-in ones, less one because "Docker" is in both.
    EXPECT_EQ(words.size(), 3 + 105 - 1);
}

TEST_F(VocabTest, AMissingFileGivesNoUserWordsAndALineThatIsNotUtf8OnlyItself) {
    const qsizetype toldBefore = FileTrouble::told().size();  // earlier tests' messages stay in the list
    EXPECT_TRUE(Vocab::user().isEmpty());
    write("ok\n\xff\xfe broken\nalso\r\nbad \xc3\n");
    EXPECT_EQ(Vocab::user(), QStringList({"ok", "also"}));
    EXPECT_EQ(Vocab::words().size(), 2 + 105);
    // Two lines are broken and the file is read twice, yet only one matching message is expected.
    EXPECT_EQ(FileTrouble::told().mid(toldBefore).filter("vocab.txt").filter("2").size(), 1);
}

TEST_F(VocabTest, OnlyTheFirstQuarterMegabyteIsReadAndTheListFollowsTheFile) {
    QByteArray big;
    // Goes past 300 KB so that "beyond" lies well outside the 262144 bytes that are read.
    for (int i = 0; big.size() < 300 * 1024; ++i) big += "word" + QByteArray::number(i) + "\n";
    big += "beyond\n";
    write(big);
    const QStringList words = Vocab::user();
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(words.first(), "word0");
    EXPECT_FALSE(words.contains("beyond"));
    // The added newline matters: a last word cut from "word1234" to "word12" would still be a
    // prefix of the file, but not with a line end after it.
    EXPECT_TRUE(big.startsWith(words.join('\n').toUtf8() + '\n')) << "no word is cut in half";
    EXPECT_LT(words.join('\n').size(), 256 * 1024);

    // Replaced the way the vocabulary page saves: a new file renamed over the old one.
    QSaveFile next(Vocab::userFile());
    ASSERT_TRUE(next.open(QIODevice::WriteOnly));
    next.write("fresh\n");
    ASSERT_TRUE(next.commit());
    // The list must follow the replaced file, not keep the words read earlier.
    EXPECT_EQ(Vocab::user(), QStringList{"fresh"});
    QFile::remove(Vocab::userFile());
    EXPECT_TRUE(Vocab::user().isEmpty());
}
