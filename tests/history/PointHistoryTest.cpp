#include "history/PointHistory.h"

#include "base/ByteSize.h"

#include "base/FileTrouble.h"
#include "base/Notifications.h"
#include "history/PointRecord.h"
#include "base/StoredFile.h"
#include "support/FullDisk.h"
#include "SyncLog.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
mode_t modeOf(const QString& path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}
QList<QJsonObject> lines() {
    QList<QJsonObject> out;
    for (const QByteArray& l : readAll(PointHistory::file()).split('\n'))
        if (!l.isEmpty()) out << QJsonDocument::fromJson(l).object();
    return out;
}
QStringList posted(const QSignalSpy& spy) {
    QStringList names;
    for (const auto& args : spy) names << args.at(0).toString();
    return names;
}

struct PointHistoryTest : ::testing::Test {
    QTemporaryDir home;
    QString recordings = home.path() + "/rec";
    void SetUp() override {
        qputenv("CFFIXED_USER_HOME", home.path().toUtf8());
        qunsetenv("DADIDU_DADUZED_ODO");
        QDir().mkpath(recordings);
    }
    void TearDown() override { qunsetenv("CFFIXED_USER_HOME"); }
    QString recording(const QString& name) {
        writeFile(recordings + "/" + name, "RIFF" + name.toUtf8());
        return recordings + "/" + name;
    }
};
}

TEST(PointHistoryRules, SuccessNeedsRawPastedAndNoFallback) {
    struct Case {
        QJsonObject entry;
        bool ok;
    } cases[] = {
        {{{"raw", "hi"}, {"pasted", "图1\nhi"}}, true},
        {{{"raw", "hi"}, {"pasted", "hi"}, {"fallback", ""}}, false},  // any fallback, even empty
        {{{"raw", 12}, {"pasted", "hi"}}, false},                      // raw of another type is empty
        {{{"raw", " \n\t"}, {"pasted", "hi"}}, false},
        {{{"raw", "hi"}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PointHistory::isSuccessful(c.entry), c.ok) << QJsonDocument(c.entry).toJson().toStdString();
}

TEST_F(PointHistoryTest, FirstSaveMakesPrivateFoldersAndOneSortedLine) {
    QSignalSpy spy(&Notifications::shared(), &Notifications::posted);
    PointHistory::save({{"raw", "你好"}, {"pasted", "图1\n你好"}, {"time", "caller's"}, {"text_result_success", false},
                        {"marks", QJsonArray{QJsonObject{{"n", 1}, {"ocr", "OK"}}}}});
    const QString dir = home.path() + "/.local/share/Dovrin/history";
    EXPECT_EQ(PointHistory::file(), dir + "/history.jsonl");
    const QByteArray bytes = readAll(dir + "/history.jsonl");
    ASSERT_TRUE(bytes.endsWith("}\n"));
    EXPECT_EQ(bytes.count('\n'), 1);
    EXPECT_TRUE(bytes.startsWith("{\"marks\":"));  // keys sorted
    const QJsonObject line = lines().value(0);
    EXPECT_NE(line["time"].toString(), "caller's");
    EXPECT_EQ(line["text_result_success"], QJsonValue(true));
    EXPECT_FALSE(line.contains("audio"));
    EXPECT_TRUE(QFileInfo(dir + "/audio").isDir());  // made even without a recording
    EXPECT_EQ(modeOf(dir), 0700u);
    EXPECT_EQ(modeOf(dir + "/audio"), 0700u);
    EXPECT_EQ(modeOf(dir + "/history.jsonl"), 0600u);
    EXPECT_EQ(posted(spy), (QStringList{PointHistory::changed, PointHistory::completed}));
}

TEST_F(PointHistoryTest, RecordingsOfTheSameSecondKeepTheirOwnNames) {
    PointHistory::save({{"raw", "a"}}, recording("one.wav"));
    PointHistory::save({{"raw", "b"}}, recording("two.wav"));
    PointHistory::save({{"raw", "c"}}, recording("three.wav"));
    const auto got = lines();
    ASSERT_EQ(got.size(), 3);
    QSet<QString> names;
    for (const QJsonObject& l : got) {
        const QString audio = l["audio"].toString();
        ASSERT_TRUE(audio.startsWith("audio/")) << audio.toStdString();
        EXPECT_TRUE(QFile::exists(PointHistory::dir() + "/" + audio));
        EXPECT_EQ(modeOf(PointHistory::dir() + "/" + audio), 0600u);
        names << audio;
    }
    EXPECT_EQ(names.size(), 3);
    // Whatever the clock did, each line names the file that holds its own recording.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readAll(PointHistory::dir() + "/" + got[i]["audio"].toString()),
                  QByteArray("RIFF") + QByteArray(i == 0 ? "one.wav" : i == 1 ? "two.wav" : "three.wav"));
    EXPECT_TRUE(QDir(recordings).isEmpty());
}

TEST_F(PointHistoryTest, MissingRecordingLeavesAudioOut) {
    PointHistory::save({{"raw", "a"}}, recordings + "/gone.wav");
    EXPECT_FALSE(lines().value(0).contains("audio"));
}

// The figure is written unsynced so that it can be pasted at once; the line that names it, and the
// recording, must not reach the disk before they do.
TEST_F(PointHistoryTest, TheFilesALineNamesAreOnTheDiskBeforeTheLine) {
    const QString shots = home.path() + "/shots";
    QDir().mkpath(shots);
    const QString figure = shots + "/figure 1.png";
    ASSERT_EQ(StoredFile::create(figure, "PNG bytes", StoredFile::Mode::userFile, StoredFile::Sync::later), StoredFile::Made::ok);
    PointHistory::save({{"raw", "first"}});
    SyncLog::start(PointHistory::file(), "second");
    PointHistory::save({{"raw", "second"}, {"image", "figure 1.png"}}, recording("take.wav"), shots);
    const QList<SyncLog::Sync> syncs = SyncLog::stop();

    const QJsonObject line = lines().value(1);
    ASSERT_EQ(line["image"].toString(), "figure 1.png");
    const QString audio = PointHistory::dir() + "/" + line["audio"].toString();
    const QString audioFolder = PointHistory::dir() + "/audio";
    for (const QString& path : {figure, shots, audio, audioFolder}) {
        const auto at = std::find_if(syncs.begin(), syncs.end(), [&](const SyncLog::Sync& s) { return s.path == path; });
        ASSERT_NE(at, syncs.end()) << path.toStdString() << " was never flushed";
        EXPECT_FALSE(at->named) << path.toStdString() << " was flushed only after the line naming it was written";
    }
}

TEST_F(PointHistoryTest, AFigureThatIsNotThereIsNotNamed) {
    const QString shots = home.path() + "/shots";
    QDir().mkpath(shots);
    QFile::link(home.path() + "/elsewhere.png", shots + "/link.png");
    writeFile(home.path() + "/elsewhere.png", "PNG");
    for (const QString name : {"gone.png", "link.png", "../elsewhere.png"}) {
        PointHistory::save({{"raw", name}, {"image", name}}, {}, shots);
        EXPECT_FALSE(lines().last().contains("image")) << name.toStdString();
    }
}

TEST_F(PointHistoryTest, AppendRepairsATornLastLineAndKeepsEarlierBytes) {
    writeFile(PointHistory::file(), "{\"raw\":\"old\"}\n{\"raw\":\"to");
    PointHistory::save({{"raw", "new"}});
    const QList<QByteArray> pieces = readAll(PointHistory::file()).split('\n');
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces[0], "{\"raw\":\"old\"}");
    EXPECT_EQ(pieces[1], "{\"raw\":\"to");
    EXPECT_EQ(QJsonDocument::fromJson(pieces[2]).object()["raw"], "new");
}

TEST_F(PointHistoryTest, DirectoryFollowsTheOverride) {
    qputenv("DADIDU_DADUZED_ODO", (home.path() + "/acct").toUtf8());
    EXPECT_EQ(PointHistory::dir(), home.path() + "/acct/history");
    qunsetenv("DADIDU_DADUZED_ODO");
}

TEST_F(PointHistoryTest, SaveRawWritesPrivateUniqueFiles) {
    const auto a = PointHistory::saveRaw("PNGDATA");
    const auto b = PointHistory::saveRaw("PNGDATA2");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(a->startsWith("raw/") && a->endsWith(".png"));
    EXPECT_EQ(readAll(PointHistory::dir() + "/" + *b), "PNGDATA2");
    EXPECT_EQ(modeOf(PointHistory::dir() + "/" + *a), 0600u);
}

TEST_F(PointHistoryTest, AFolderThatIsALinkIsNeitherReadNorWrittenAndTheUserIsTold) {
    QTemporaryDir elsewhere;
    writeFile(elsewhere.path() + "/history.jsonl", R"({"raw":"planted","pasted":"planted","time":"x"})" "\n");
    QDir().mkpath(QFileInfo(PointHistory::dir()).absolutePath());
    ASSERT_TRUE(QFile::link(elsewhere.path(), PointHistory::dir()));

    PointHistory::save(QJsonObject{{"raw", "secret"}, {"pasted", "secret"}}, recording("a.wav"));
    EXPECT_FALSE(PointHistory::saveRaw("PNGDATA").has_value());
    EXPECT_EQ(PointHistory::completeCreditResult({"op-1", "r", "t", 24000}).problem, PointHistory::Problem::unreadable);
    EXPECT_TRUE(PointRecord::load(PointHistory::file(), home.path()).isEmpty());
    EXPECT_TRUE(PointHistory::summary().startsWith("0 "));

    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"history.jsonl"});
    EXPECT_FALSE(readAll(elsewhere.path() + "/history.jsonl").contains("secret"));
    EXPECT_TRUE(QFile::exists(recordings + "/a.wav")) << "the recording stays where it was";
    EXPECT_EQ(FileTrouble::told().filter(PointHistory::dir()).size(), 1);
}

TEST_F(PointHistoryTest, CreditResultRewritesItsLineOnceAndKeepsTheRest) {
    const QByteArray before = "not json\n\n";
    writeFile(PointHistory::file(), before);
    PointHistory::save({{"credit_operation_id", "ABCDEF00-0000-0000-0000-000000000001"}, {"raw", ""}, {"pasted", ""},
                        {"fallback", "credit_result_failed"}, {"image", "a.png"}, {"figure", 2}});
    QSignalSpy spy(&Notifications::shared(), &Notifications::posted);
    const PointHistory::CreditResult r{"abcdef00-0000-0000-0000-000000000001", "raw text", "图2\ntext", 48000};
    const auto first = PointHistory::completeCreditResult(r);
    EXPECT_TRUE(first.changed);
    EXPECT_TRUE(first.newlySuccessful);
    EXPECT_EQ(first.problem, PointHistory::Problem::none);
    EXPECT_EQ(posted(spy), (QStringList{PointHistory::changed, PointHistory::completed}));
    const QByteArray after = readAll(PointHistory::file());
    EXPECT_TRUE(after.startsWith(before));
    const QJsonObject line = lines().last();
    EXPECT_EQ(line["pasted"], "图2\ntext");
    EXPECT_FALSE(line.contains("fallback"));
    EXPECT_EQ(line["translated"], false);
    EXPECT_EQ(line["image"], "a.png");
    EXPECT_EQ(line["figure"], 2);
    EXPECT_EQ(modeOf(PointHistory::file()), 0600u);

    spy.clear();
    const auto second = PointHistory::completeCreditResult(r);
    EXPECT_FALSE(second.changed);
    EXPECT_EQ(readAll(PointHistory::file()), after);
    EXPECT_TRUE(spy.isEmpty());
}

TEST_F(PointHistoryTest, CreditResultForAnUnknownOperationAppendsARecoveredLine) {
    writeFile(PointHistory::file(), "{\"raw\":\"x\"}");  // no final line feed
    const auto out = PointHistory::completeCreditResult({"OP-1", "r", "t", 36000});
    EXPECT_TRUE(out.changed && out.newlySuccessful);
    const QByteArray bytes = readAll(PointHistory::file());
    EXPECT_TRUE(bytes.startsWith("{\"raw\":\"x\"}\n{"));
    EXPECT_TRUE(bytes.endsWith("}\n"));
    const QJsonObject line = lines().last();
    EXPECT_EQ(line["path"], "credit-recovered");
    EXPECT_EQ(line["credit_operation_id"], "op-1");
    EXPECT_DOUBLE_EQ(line["audio_s"].toDouble(), 1.5);
    EXPECT_EQ(line.size(), 7);
}

TEST_F(PointHistoryTest, DuplicateOperationIsAConflictAndChangesNothing) {
    const QByteArray two = "{\"credit_operation_id\":\"op\",\"raw\":\"\"}\n{\"credit_operation_id\":\"OP\"}\n";
    writeFile(PointHistory::file(), two);
    QSignalSpy spy(&Notifications::shared(), &Notifications::posted);
    const auto out = PointHistory::completeCreditResult({"op", "r", "t", 0});
    EXPECT_EQ(out.problem, PointHistory::Problem::identityConflict);
    EXPECT_EQ(readAll(PointHistory::file()), two);
    EXPECT_TRUE(spy.isEmpty());
}

// The disk fills up under each writer: the file keeps its bytes and the writer says it failed.
TEST_F(PointHistoryTest, AFullDiskLeavesTheHistoryAsItWas) {
    const QByteArray before = "{\"credit_operation_id\":\"op\",\"raw\":\"\",\"time\":\"2025-03-07 14.05.09\"}\n";
    writeFile(PointHistory::file(), before);
    {
        FullDisk full(before.size() + 16);
        EXPECT_EQ(PointHistory::completeCreditResult({"op", "raw text", "a text longer than the room left", 0}).problem,
                  PointHistory::Problem::writeFailed);
        PointHistory::save({{"raw", QString(300, 'r')}, {"pasted", "p"}});
        EXPECT_FALSE(PointHistory::saveRaw(QByteArray(300, 'p')).has_value());
    }
    EXPECT_EQ(readAll(PointHistory::file()), before);
    EXPECT_EQ(QDir(PointHistory::dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"history.jsonl"});
    EXPECT_TRUE(QDir(PointHistory::dir() + "/raw").isEmpty());
}

TEST_F(PointHistoryTest, NonUtf8FileIsUnreadableAndUntouched) {
    writeFile(PointHistory::file(), "\xff\xfe{}\n");
    EXPECT_EQ(PointHistory::completeCreditResult({"op", "r", "t", 0}).problem, PointHistory::Problem::unreadable);
    EXPECT_EQ(readAll(PointHistory::file()), QByteArray("\xff\xfe{}\n"));
}

TEST_F(PointHistoryTest, ClearMovesEverythingToTheTrash) {
    PointHistory::save({{"raw", "a"}}, recording("one.wav"));
    QSignalSpy spy(&Notifications::shared(), &Notifications::posted);
    PointHistory::clear();
    EXPECT_FALSE(QFileInfo::exists(PointHistory::dir()));
    const QString trash = home.path() + "/.local/share/Trash";
    EXPECT_TRUE(QFileInfo(trash + "/files/history/history.jsonl").isFile());
    const QByteArray info = readAll(trash + "/info/history.trashinfo");
    EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + QFile::encodeName(PointHistory::dir())));
    EXPECT_EQ(posted(spy), QStringList{PointHistory::changed});
    // A second history cleared later keeps the first one in the trash.
    PointHistory::save({{"raw", "b"}});
    PointHistory::clear();
    EXPECT_TRUE(QFileInfo(trash + "/files/history.2/history.jsonl").isFile());
    // Nothing to clear: still posts.
    spy.clear();
    PointHistory::clear();
    EXPECT_EQ(posted(spy), QStringList{PointHistory::changed});
}

TEST_F(PointHistoryTest, SummaryCountsLinesAndBytes) {
    EXPECT_EQ(PointHistory::summary(), "0 条记录 · " + ByteSize::text(0));
    writeFile(PointHistory::file(), QByteArray("{}\n\n{}\n"));
    writeFile(PointHistory::dir() + "/audio/x.wav", QByteArray(2000, 'a'));
    EXPECT_EQ(PointHistory::summary(), "2 条记录 · 2 KB");
}
