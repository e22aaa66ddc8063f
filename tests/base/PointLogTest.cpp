/*
 * Tests the append-only log: where its file lies, its line format and permissions, and how it
 * behaves with torn lines, parallel writers and an unwritable folder. The fixture points the home
 * at a temporary folder and turns the echo off; tests that need a folder of their own set the
 * override variable before writing. As they share one process, the log has to follow the
 * variables' present values.
 */
#include "base/PointLog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// A missing file and an empty one both give empty bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Returns 0 when stat fails, which matches none of the expected modes.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

struct PointLogTest : ::testing::Test {
    QTemporaryDir home;
    void SetUp() override {
        qputenv("CFFIXED_USER_HOME", home.path().toUtf8());
        qunsetenv("DADIDU_DADUZED_ODO");
        PointLog::setEcho(false);
    }
    void TearDown() override {
        qunsetenv("CFFIXED_USER_HOME");
        qunsetenv("DADIDU_DADUZED_ODO");
        PointLog::setEcho(true);
    }
};
}

TEST_F(PointLogTest, FirstWriteCreatesPrivateFolderAndOneStampedLine) {
    PointLog::write("触发键 按下");
    const QString file = home.path() + "/.local/state/Dovrin/point.log";
    EXPECT_EQ(PointLog::file(), file);
    const QString text = QString::fromUtf8(readAll(file));
    // The time uses dots, as in "2025-03-07 09.05.02 触发键 按下".
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d 触发键 按下\\n$").match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(home.path() + "/.local/state/Dovrin"), 0700u);
}

TEST_F(PointLogTest, OverrideFolderHoldsTheFileDirectly) {
    // Neither level exists yet, so the write has to create both.
    const QString dir = home.path() + "/not/yet";
    qputenv("DADIDU_DADUZED_ODO", dir.toUtf8());
    PointLog::write("");
    const QByteArray bytes = readAll(dir + "/point.log");
    EXPECT_TRUE(bytes.endsWith(" \n")) << bytes.toStdString();  // an empty text still makes a line
    EXPECT_EQ(bytes.count('\n'), 1);
}

TEST_F(PointLogTest, AppendsNeverTruncateAndRepairATornLine) {
    const QString dir = home.path() + "/logs";
    qputenv("DADIDU_DADUZED_ODO", dir.toUtf8());
    QDir().mkpath(dir);
    QFile f(dir + "/point.log");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old line\nhalf a li");  // a writer died mid-line
    f.close();
    PointLog::write("next");
    PointLog::write("after");
    const QList<QByteArray> lines = readAll(dir + "/point.log").split('\n');
    // Two old pieces, two new lines and the empty piece after the last newline make five. The torn
    // line gets its missing newline before "next" is added.
    ASSERT_EQ(lines.size(), 5) << readAll(dir + "/point.log").toStdString();
    EXPECT_EQ(lines[0], "old line");
    EXPECT_EQ(lines[1], "half a li");
    EXPECT_TRUE(lines[2].endsWith(" next"));
    EXPECT_TRUE(lines[3].endsWith(" after"));
    EXPECT_EQ(lines[4], "");
}

TEST_F(PointLogTest, LinesFromManyThreadsNeverInterleave) {
    const QString dir = home.path() + "/logs";
    qputenv("DADIDU_DADUZED_ODO", dir.toUtf8());
    const QString payload(200, QChar('x'));
    QList<QThread*> threads;
    for (int t = 0; t < 8; ++t) {
        // The payload is captured by reference, so it must outlive the threads; the wait below
        // ensures that.
        threads << QThread::create([&payload] {
            for (int i = 0; i < 50; ++i) PointLog::write(payload);
        });
        threads.last()->start();
    }
    for (QThread* t : threads) {
        t->wait();
        delete t;
    }
    const QList<QByteArray> lines = readAll(dir + "/point.log").split('\n');
    // 8 threads with 50 writes each give 400 lines, plus the empty piece after the last newline.
    ASSERT_EQ(lines.size(), 401);
    for (int i = 0; i < 400; ++i) EXPECT_TRUE(lines[i].endsWith(" " + payload.toUtf8())) << i;
}

TEST_F(PointLogTest, ReadOnlyFolderIsSilent) {
    const QString dir = home.path() + "/ro";
    QDir().mkpath(dir);
    chmod(QFile::encodeName(dir).constData(), 0500);
    qputenv("DADIDU_DADUZED_ODO", dir.toUtf8());
    PointLog::write("lost");  // must not throw or crash
    // Root ignores permission bits, so for uid 0 the file may exist.
    EXPECT_FALSE(QFile::exists(dir + "/point.log") && getuid() != 0);
    chmod(QFile::encodeName(dir).constData(), 0700);
}

TEST_F(PointLogTest, EchoGoesToStdoutOnlyWhenOn) {
    const QString dir = home.path() + "/logs";
    qputenv("DADIDU_DADUZED_ODO", dir.toUtf8());
    ::testing::internal::CaptureStdout();
    PointLog::write("silent");
    PointLog::setEcho(true);
    PointLog::write("loud");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("silent"), std::string::npos);
    // The leading space shows that the echoed text follows something, as it follows the stamp in
    // the file.
    EXPECT_NE(out.find(" loud\n"), std::string::npos);
}
