/*
 * Checks where the program keeps its files and how the private temporary folder is chosen.
 * Environment variables steer both, so each test sets them, asks Paths, and unsets them again for
 * the tests that follow in the same process. The temporary folder comes from the runtime
 * directory, then from the cache, and is an empty string if neither can be used.
 */
#include "base/Paths.h"

#include "base/FileTrouble.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(Paths, IsolatedHomeRebasesEveryFolder) {
    QTemporaryDir home;
    qputenv("CFFIXED_USER_HOME", home.path().toUtf8());
    // Set to show that the isolated home wins over the XDG variable.
    qputenv("XDG_DATA_HOME", "/elsewhere");
    EXPECT_EQ(Paths::support(), home.path() + "/.local/share/Dovrin");
    EXPECT_EQ(Paths::logs(), home.path() + "/.local/state/Dovrin");
    EXPECT_EQ(Paths::config(), home.path() + "/.config/Dovrin");
    qunsetenv("CFFIXED_USER_HOME");
    qunsetenv("XDG_DATA_HOME");
}

TEST(Paths, PrivateTempIsOwnerOnly) {
    QTemporaryDir runtime;
    ASSERT_EQ(chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString dir = Paths::privateTemp();
    EXPECT_EQ(dir, runtime.path() + "/dovrin");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(dir).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    qunsetenv("XDG_RUNTIME_DIR");
}

TEST(Paths, PrivateTempRefusesALinkAndFallsBackToThePrivateCache) {
    QTemporaryDir runtime, other, home;
    ASSERT_EQ(chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(other.path(), runtime.path() + "/dovrin"));
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("CFFIXED_USER_HOME", home.path().toUtf8());
    const QString dir = Paths::privateTemp();
    EXPECT_EQ(dir, home.path() + "/.cache/Dovrin/tmp");
    EXPECT_EQ(Paths::privateTemp(), dir) << "every caller, and every instance, gets the same folder";
    struct stat st {};
    // lstat looks at the entry itself, so a link to a folder would fail the S_ISDIR check.
    ASSERT_EQ(lstat(QFile::encodeName(dir).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(QDir(other.path()).isEmpty()) << "nothing went through the link";
    // Two calls met the same obstacle, yet the message appears once.
    EXPECT_EQ(FileTrouble::told().filter(dir).size(), 1);

    // When the cache home cannot be used either, there is no folder at all.
    QFile blocker(home.path() + "/.cache");
    // An ordinary file takes the place of .cache, so no folder can be made below it.
    ASSERT_TRUE(QDir(home.path() + "/.cache").removeRecursively());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(Paths::privateTemp().isEmpty());
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("CFFIXED_USER_HOME");
}
