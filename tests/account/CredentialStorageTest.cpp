/*
 * Checks that CredentialStorage::write() produces private files, replaces old ones whole and
 * cleans up after a failure. Each test works in its own temporary folder and inspects the result
 * from outside, through file modes, contents and leftover temporary files. The last test runs two
 * writers against a reader to show that a replacement appears in one step.
 */
#include "account/CredentialStorage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <sys/stat.h>
#include <thread>

namespace {

// Returns the permission bits, or -1 when the path cannot be examined, which equals no real mode.
int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

QByteArray contents(const QString& path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one, which reads as "".
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList leftovers(const QString& folder) {
    // Hidden is included so that temporary files whose names begin with a dot are found too.
    return QDir(folder).entryList({"*.tmp"}, QDir::Files | QDir::Hidden);
}

class CredentialStorageTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.path() + "/" + name; }
};

TEST_F(CredentialStorageTest, WritesPrivateFilesAndCreatesOnlyMissingFoldersPrivate) {
    const mode_t old = ::umask(0);  // a permissive umask must not widen anything
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);

    // Empty text is a valid value: the file must exist, empty and private.
    EXPECT_TRUE(CredentialStorage::write("", at("empty")));
    EXPECT_EQ(contents(at("empty")), "");
    EXPECT_EQ(modeOf(at("empty")), 0600);

    // All three folders are missing here, so each must be created with mode 0700.
    EXPECT_TRUE(CredentialStorage::write("令牌 token", at("a/b/c/token")));
    EXPECT_EQ(contents(at("a/b/c/token")), QString("令牌 token").toUtf8());
    EXPECT_EQ(modeOf(at("a/b/c/token")), 0600);
    for (const char* folder : {"a", "a/b", "a/b/c"}) EXPECT_EQ(modeOf(at(folder)), 0700) << folder;
    EXPECT_EQ(modeOf(dir.path()), 0755) << "an existing folder keeps its mode";
    ::umask(old);
}

TEST_F(CredentialStorageTest, ReplacementTakesPrivateModeAndLeavesNoTemporaryFile) {
    QFile wide(at("token"));
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    // Longer than its replacement, so any old bytes left behind would show up in the comparison.
    wide.write("an older and much longer token text");
    wide.close();
    ::chmod(QFile::encodeName(at("token")).constData(), 0644);

    EXPECT_TRUE(CredentialStorage::write("new", at("token")));
    EXPECT_EQ(contents(at("token")), "new");
    // The old file had 0644; the replacement must not inherit it.
    EXPECT_EQ(modeOf(at("token")), 0600);
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

TEST_F(CredentialStorageTest, FailuresLeaveDestinationAndFolderClean) {
    // Destination is a folder: the rename fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken"));
    EXPECT_FALSE(CredentialStorage::write("x", at("taken")));
    EXPECT_TRUE(QFileInfo(at("taken")).isDir());
    // The failed rename must also remove the temporary file it was meant to move.
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());

    // A file where the folder should be: nothing is created.
    QFile blocker(at("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(CredentialStorage::write("x", at("file/token")));
    // One level deeper, so the missing folder itself would have to be made below a regular file.
    EXPECT_FALSE(CredentialStorage::write("x", at("file/deeper/token")));
    EXPECT_TRUE(QFileInfo(at("file")).isFile());
}

TEST_F(CredentialStorageTest, ConcurrentWritersAndReadersNeverSeeAMixture) {
    // The two texts differ in both byte and length, so a cut-off or mixed read equals neither.
    const QByteArray a(4096, 'a'), b(8192, 'b');
    // The file exists before the reader starts, so even a moment without it would count as torn.
    ASSERT_TRUE(CredentialStorage::write(QString::fromLatin1(a), at("shared")));
    std::atomic<bool> stop{false}, torn{false};
    std::thread reader([&] {
        while (!stop) {
            const QByteArray seen = contents(at("shared"));
            if (seen != a && seen != b) torn = true;
        }
    });
    std::thread w1([&] { for (int i = 0; i < 200; ++i) CredentialStorage::write(QString::fromLatin1(a), at("shared")); });
    std::thread w2([&] { for (int i = 0; i < 200; ++i) CredentialStorage::write(QString::fromLatin1(b), at("shared")); });
    w1.join();
    w2.join();
    // Set only after both writers have ended, so the reader keeps checking during all their
    // writes.
    stop = true;
    reader.join();
    EXPECT_FALSE(torn);
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

}  // namespace
