/*
 * Tests the store of learned corrections through its JSON file: a wrong/right pair is recorded,
 * applies once it has been seen twice, and is read back by another Corrections object on the same
 * path. The fixture gives each test its own folder, so no test meets another's file. Several tests
 * start from a damaged file or a full disk and check that earlier content survives, either in
 * place or in a copy set aside. The last test calls the static replacement directly, without a
 * store.
 */
#include "delivery/Corrections.h"

#include "base/FileTrouble.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Store : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override { qputenv("CFFIXED_USER_HOME", dir.path().toUtf8()); }  // the point log goes here
    void TearDown() override { qunsetenv("CFFIXED_USER_HOME"); }
    // The support folder does not exist at first, so the store has to create it on its first save;
    // write() creates it for tests that start from an existing file.
    QString file() const { return dir.path() + "/support/corrections.json"; }
    // A missing file reads as empty, so tests that care about existence ask QFile::exists instead.
    QByteArray onDisk() const {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QByteArray& data) {
        QDir().mkpath(dir.path() + "/support");
        QFile f(file());
        // A fatal assertion leaves only this helper, not the test that called it. The data reaches
        // the disk when f closes at the end of the function.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
};
}

TEST_F(Store, APairIsLearnedOnTheSecondSight) {
    Corrections c(file());
    c.record({{"cloud", "Claude"}});
    EXPECT_EQ(c.apply("we use cloud code"), "we use cloud code");
    EXPECT_TRUE(c.learnedWords().isEmpty());
    c.record({{"cloud", "Claude"}});
    EXPECT_EQ(c.apply("we use cloud code"), "we use Claude code");
    EXPECT_EQ(c.learnedWords(), QStringList{"Claude"});

    // The file holds it with the count, and a second store reads it back.
    Corrections again(file());
    ASSERT_EQ(again.items().size(), 1);
    EXPECT_EQ(again.items()[0].count, 2);
    EXPECT_EQ(again.apply("cloud"), "Claude");
}

TEST_F(Store, FileFormatHasDatesFrom2001) {
    Corrections c(file());
    c.record({{"cloud", "Claude"}});
    const QJsonArray a = QJsonDocument::fromJson(onDisk()).array();
    ASSERT_EQ(a.size(), 1);
    const QJsonObject o = a[0].toObject();
    // QJsonObject returns its keys sorted, so this list is alphabetical whatever the order in the
    // file.
    EXPECT_EQ(o.keys(), (QStringList{"count", "last", "removed", "right", "wrong"}));
    // 978307200 is the Unix time of 1 January 2001 UTC: 31 years with 8 leap days are 11323 days
    // of 86400 s. The 5 s tolerance below covers the time between the save and this line.
    const double expected = double(QDateTime::currentSecsSinceEpoch() - 978307200);
    EXPECT_NEAR(o["last"].toDouble(), expected, 5.0);
    EXPECT_EQ(QFile(file()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(Store, SamePairTwiceInOneCallCountsTwice) {
    Corrections c(file());
    c.record({{"公圆玩", "公园玩"}, {"公圆玩", "公园玩"}});
    EXPECT_EQ(c.apply("去公圆玩吧"), "去公园玩吧");
    EXPECT_TRUE(c.learnedWords().isEmpty());  // no Latin letter
}

TEST_F(Store, RemovedPairsStayInTheFileButNeverApply) {
    Corrections c(file());
    c.record({{"cloud", "Claude"}, {"cloud", "Claude"}});
    c.remove(c.items()[0].id());
    EXPECT_TRUE(c.items().isEmpty());
    EXPECT_EQ(c.apply("cloud"), "cloud");
    // The flagged pair has to stay in the file: if it were erased, the record below would add it
    // as a new pair and it would show up in items() again.
    EXPECT_TRUE(onDisk().contains("\"removed\":true"));
    c.record({{"cloud", "Claude"}});
    EXPECT_TRUE(c.items().isEmpty());
    EXPECT_EQ(c.apply("cloud"), "cloud");
    Corrections again(file());
    EXPECT_TRUE(again.items().isEmpty());
}

TEST_F(Store, EmptyRecordWritesNothing) {
    Corrections c(file());
    c.record({});
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(Store, UndecodableFileIsSetAsideBeforeTheFirstSave) {
    const QByteArray old = R"([{"wrong":"a","right":"b","count":3,"last":1.5}])";  // lacks "removed"
    write(old);
    Corrections c(file());
    EXPECT_TRUE(c.items().isEmpty());
    c.record({{"cloud", "Claude"}});
    // The copy's name ends in a varying part, so it is found by pattern.
    const QStringList aside = QDir(dir.path() + "/support").entryList({"corrections.json.bad-*"});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(dir.path() + "/support/" + aside[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    // The new file holds just the cloud pair; the old item lives on only in the copy.
    EXPECT_EQ(Corrections(file()).items().size(), 1);
}

TEST_F(Store, AnItemThatDoesNotDecodeCostsOnlyItselfAndTheFileIsKeptAside) {
    // The first and last items are good. Between them are a count too large for an integer, a date
    // far out of range, an item without "removed", and a string where an object belongs.
    const QByteArray old = R"([{"wrong":"cloud","right":"Claude","count":2,"last":1.5,"removed":false},)"
                           R"({"wrong":"a","right":"b","count":1e300,"last":1.5,"removed":false},)"
                           R"({"wrong":"c","right":"d","count":1,"last":1e300,"removed":false},)"
                           R"({"wrong":"e","right":"f","count":1,"last":2.5},)"
                           R"("not an item",)"
                           R"({"wrong":"teh","right":"the","count":1,"last":3.5,"removed":false}])";
    write(old);
    Corrections c(file());
    QStringList kept;
    for (const auto& i : c.items()) kept << i.wrong;
    EXPECT_EQ(kept, (QStringList{"cloud", "teh"}));
    EXPECT_EQ(c.apply("cloud"), "Claude");

    const QStringList aside = QDir(dir.path() + "/support").entryList({"corrections.json.bad-*"});
    ASSERT_EQ(aside.size(), 1);
    QFile copy(dir.path() + "/support/" + aside[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), old);
    // The user is told once, with the path of the copy.
    EXPECT_EQ(FileTrouble::told().filter(copy.fileName()).size(), 1);

    // The file now holds what could be read, so the next start copies nothing again.
    EXPECT_EQ(Corrections(file()).items().size(), 2);
    EXPECT_EQ(QDir(dir.path() + "/support").entryList({"corrections.json.bad-*"}).size(), 1);
}

TEST_F(Store, AFixLearnedOnAFullDiskCostsNoEarlierFix) {
    Corrections c(file());
    c.record({{"cloud", "Claude"}});
    // While FullDisk lives, saving fails. The old bytes must remain, which a save that emptied the
    // file before writing would not manage.
    const QByteArray before = onDisk();
    {
        FullDisk full;
        c.record({{"get hub", "GitHub"}});
    }
    EXPECT_EQ(onDisk(), before);
    // The next save works and also writes the "get hub" pair, which stayed in memory, so two items
    // are read back. This second sight also brings cloud to the count of 2 it needs to apply.
    c.record({{"cloud", "Claude"}});
    Corrections again(file());
    EXPECT_EQ(again.items().size(), 2);
    EXPECT_EQ(again.apply("cloud"), "Claude");
}

TEST_F(Store, LongerWrongSideFirst) {
    Corrections c(file());
    // If "cloud" were replaced first, the text would read "Claude code" and the longer pair would
    // no longer match.
    c.record({{"cloud", "Claude"}, {"cloud", "Claude"}, {"cloud code", "Claude Code"}, {"cloud code", "Claude Code"}});
    EXPECT_EQ(c.apply("cloud code and cloud"), "Claude Code and Claude");
}

TEST(CorrectionsReplace, WholeWordsForLatinInsideTextForChinese) {
    struct R {
        // A Latin wrong side must not touch another Latin letter or a digit, so "thinking" and
        // "in1" stay, but an underscore, hyphen, bracket or Chinese character beside it is no
        // obstacle. Case must match too. Both sides are plain text: the dot in "a.b" does not
        // match the x in "axb", and "$1 \0" is inserted as written.
        QString text, wrong, right, expected;
    } cases[] = {
        {"thinking in English", "in", "on", "thinking on English"},
        {"in_x in-x (in) 在in里", "in", "on", "on_x on-x (on) 在on里"},
        {"in1 xin In", "in", "on", "in1 xin In"},
        {"公圆里的公圆", "公圆", "公园", "公园里的公园"},
        {"pay cloud now", "cloud", "$1 \\0", "pay $1 \\0 now"},
        {"a.b axb", "a.b", "c", "c axb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Corrections::replace(c.text, c.wrong, c.right), c.expected) << c.text.toStdString();
}
