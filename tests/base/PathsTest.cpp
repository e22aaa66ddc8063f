#include "base/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(Paths, IsolatedHomeRebasesEveryFolder) {
    QTemporaryDir home;
    qputenv("CFFIXED_USER_HOME", home.path().toUtf8());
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

TEST(Paths, PrivateTempRefusesALink) {
    QTemporaryDir runtime, other;
    ASSERT_EQ(chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(other.path(), runtime.path() + "/dovrin"));
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    EXPECT_TRUE(Paths::privateTemp().isEmpty());
    qunsetenv("XDG_RUNTIME_DIR");
}
