/*
 * Checks what is logged and what the user is told when a file is set aside or cannot be written.
 * Each test works in its own temporary folder and reads the log back from disk. The record of told
 * messages outlives a single test, so the write test counts from where it stood at its start.
 */
#include "base/FileTrouble.h"
#include "base/PointLog.h"
#include "base/SetAside.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {
// Points the environment variable at the temporary folder and silences the log's echo for each
// test, then undoes both so that later tests in the process are unaffected.
struct FileTroubleTest : ::testing::Test {
    QTemporaryDir home;
    void SetUp() override {
        qputenv("DADIDU_DADUZED_ODO", home.path().toUtf8());
        PointLog::setEcho(false);
    }
    void TearDown() override {
        qunsetenv("DADIDU_DADUZED_ODO");
        PointLog::setEcho(true);
    }
    QStringList logLines() const {
        QFile f(PointLog::file());
        // A log that cannot be opened reads as no lines, so the count checks fail instead of
        // crashing.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};
}  // namespace

// Whoever looks for a file that went missing finds in the log where it went.
TEST_F(FileTroubleTest, AFileKeptAsideIsNamedInThePointLog) {
    const QString path = home.filePath("corrections.json");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[{\"wrong\":");
    f.close();
    // The fixed time makes the suffix predictable: 7 March 2026, 14:05:09 becomes 20260307-140509.
    const std::optional<QString> aside = SetAside::move(path, QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    ASSERT_TRUE(aside);
    FileTrouble::keptAside(path, *aside);
    EXPECT_EQ(logLines().filter("corrections.json.bad-20260307-140509").size(), 1) << logLines().join('\n').toStdString();
}

// Each failed write is logged; the user hears once per cause, and again once writing worked meanwhile.
TEST_F(FileTroubleTest, AFailedWriteIsToldOncePerCause) {
    const qsizetype before = FileTrouble::told().size();
    // Forgets causes already told by earlier tests, which would otherwise silence the first
    // failure below.
    FileTrouble::writeWorked();
    FileTrouble::writeFailed(home.filePath("prefs.json"), ENOSPC);
    FileTrouble::writeFailed(home.filePath("history.jsonl"), ENOSPC);
    // EDQUOT counts as the same cause as ENOSPC, so of these four failures only prefs.json and
    // vocab.txt are told.
    FileTrouble::writeFailed(home.filePath("shots.json"), EDQUOT);
    FileTrouble::writeFailed(home.filePath("vocab.txt"), EACCES);
    QStringList told = FileTrouble::told().mid(before);
    ASSERT_EQ(told.size(), 2) << told.join('|').toStdString();
    EXPECT_TRUE(told[0].contains("prefs.json"));
    EXPECT_TRUE(told[1].contains("vocab.txt"));

    FileTrouble::writeWorked();
    FileTrouble::writeFailed(home.filePath("history.jsonl"), ENOSPC);
    told = FileTrouble::told().mid(before);
    ASSERT_EQ(told.size(), 3);
    EXPECT_TRUE(told[2].contains("history.jsonl"));
    // All five failures are logged, four before the successful write and one after, though only
    // three were told.
    EXPECT_EQ(logLines().filter(home.path()).size(), 5) << logLines().join('\n').toStdString();
}
