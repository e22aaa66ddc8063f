#include "platform/PrivateFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

int modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Opens, writes and closes; false when it could not open.
bool put(const QString& path, PrivateFile::Open how, const QByteArray& bytes) {
    const int fd = PrivateFile::open(path, how);
    if (fd < 0) return false;
    const bool ok = PrivateFile::writeAll(fd, bytes);
    ::close(fd);
    return ok;
}
}

TEST(PrivateFile, EachWayOfOpeningTreatsAnExistingFileAsItSays) {
    using O = PrivateFile::Open;
    struct Case {
        O how;
        bool opens;
        QByteArray after;
    } cases[] = {
        {O::createNew, false, "old\n"},
        {O::truncate, true, "new\n"},
        {O::append, true, "old\nnew\n"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("file");
        ASSERT_TRUE(put(path, O::createNew, "old\n"));
        EXPECT_EQ(put(path, c.how, "new\n"), c.opens) << int(c.how);
        EXPECT_EQ(contents(path), c.after) << int(c.how);
    }
}

TEST(PrivateFile, NewFilesAreTheOwnersOnlyAndLinksAreNeverFollowed) {
    QTemporaryDir dir;
    const mode_t old = ::umask(0277);  // would leave the owner without write access
    ASSERT_TRUE(put(dir.filePath("new"), PrivateFile::Open::createNew, "x"));
    ::umask(0);  // would let everyone read
    ASSERT_TRUE(put(dir.filePath("appended"), PrivateFile::Open::append, "x"));
    ::umask(old);
    EXPECT_EQ(modeOf(dir.filePath("new")), 0600);
    EXPECT_EQ(modeOf(dir.filePath("appended")), 0600);

    const QString target = dir.filePath("target");
    ASSERT_TRUE(put(target, PrivateFile::Open::createNew, "kept"));
    ASSERT_TRUE(QFile::link(target, dir.filePath("link")));
    for (auto how : {PrivateFile::Open::createNew, PrivateFile::Open::truncate, PrivateFile::Open::append})
        EXPECT_EQ(PrivateFile::open(dir.filePath("link"), how), -1) << int(how);
    EXPECT_EQ(contents(target), "kept");
}
