/*
 * Checks how InsideFolder turns names and relative paths into real files under one folder, and
 * reads them back. The fixture builds a folder holding ordinary files, links, a directory and a
 * pipe beside an outside folder. The tests resolve entries with file() and relative(), then pass a
 * resolved path to read(), where it has to pass again. Refusals come back as nullopt.
 */
#include "base/InsideFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
void touch(const QString& path, const QByteArray& bytes = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// The target is stored in the link as given, so "a.png" is looked up from the folder that holds
// the link.
void link(const QString& target, const QString& at) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
}

// root must stay declared first, because folder and outside are built from its path during member
// initialisation.
struct InsideFolderTest : ::testing::Test {
    QTemporaryDir root;
    QString folder = root.path() + "/shots";
    QString outside = root.path() + "/outside";
    void SetUp() override {
        QDir().mkpath(folder + "/audio");
        QDir().mkpath(folder + "/dir.png");
        QDir().mkpath(outside);
        touch(folder + "/a.png");
        touch(folder + "/audio/take.wav");
        touch(outside + "/secret.png");
        link(outside + "/secret.png", folder + "/out.png");
        link("a.png", folder + "/alias.png");
        link(outside, folder + "/escape");
        ::mkfifo(QFile::encodeName(folder + "/pipe.png").constData(), 0600);
    }
};
}  // namespace

TEST_F(InsideFolderTest, OnlyPlainNamesOfRegularFilesInsideResolve) {
    const InsideFolder shots(folder);
    // Expected paths start from the root the object reports, so they hold even if it spells the
    // folder differently.
    const QString real = shots.root();
    struct Case {
        QString name;
        std::optional<QString> expected;
    } cases[] = {
        {"a.png", real + "/a.png"},
        {"alias.png", real + "/a.png"},  // a link that stays inside is the file it names
        {"../outside/secret.png", std::nullopt},
        {outside + "/secret.png", std::nullopt},
        {"out.png", std::nullopt},
        {"escape", std::nullopt},
        {"missing.png", std::nullopt},
        {"dir.png", std::nullopt},
        {"pipe.png", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"audio/take.wav", std::nullopt},  // a file name, not a path
        {QString("a.png") + QChar(0) + "x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(shots.file(c.name), c.expected) << c.name.toStdString();
}

TEST_F(InsideFolderTest, RelativePathsStayUnderTheFolder) {
    const InsideFolder history(folder);
    EXPECT_EQ(history.relative("audio/take.wav"), history.root() + "/audio/take.wav");
    // "audio/../a.png" would end at an existing inside file and is still refused, so the spelling
    // counts too. "escape/secret.png" is spelled plainly but leaves through a link.
    for (const QString bad : {"audio/../a.png", "audio//take.wav", "/audio/take.wav", "escape/secret.png",
                              "audio/./take.wav", "./a.png", "audio/"})
        EXPECT_EQ(history.relative(bad), std::nullopt) << bad.toStdString();
}

TEST_F(InsideFolderTest, MissingFolderResolvesNothing) {
    const InsideFolder none(root.path() + "/nowhere");
    EXPECT_TRUE(none.root().isEmpty());
    EXPECT_EQ(none.file("a.png"), std::nullopt);
}

TEST_F(InsideFolderTest, ReadTakesOnlyWhatStillResolvesAndFitsTheCap) {
    const InsideFolder shots(folder);
    const QString a = *shots.file("a.png");
    EXPECT_EQ(shots.read(a, 10), QByteArray("x"));
    // One byte does not fit a cap of zero; the result is nullopt, not a shortened text.
    EXPECT_EQ(shots.read(a, 0), std::nullopt);
    // Swapped for a link out after it was resolved.
    QFile::remove(folder + "/a.png");
    // The string in a is unchanged but now leads outside, so read() cannot rely on the earlier
    // check.
    link(outside + "/secret.png", folder + "/a.png");
    EXPECT_EQ(shots.read(a, 10), std::nullopt);
    EXPECT_EQ(shots.read(outside + "/secret.png", 10), std::nullopt);
}
