#include "platform/LineFile.h"
#include "platform/PrivateFile.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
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
QStringList entries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool put(const QString& path, PrivateFile::Open how, const QByteArray& bytes) {
    const int fd = PrivateFile::open(path, how);
    if (fd < 0) return false;
    const bool ok = PrivateFile::writeAll(fd, bytes);
    ::close(fd);
    return ok;
}

// A new file last changed `seconds` ago.
bool leftBehind(const QString& path, int seconds) {
    if (!put(path, PrivateFile::Open::createNew, "x")) return false;
    QFile f(path);
    return f.open(QIODevice::ReadWrite) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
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

// A disk that fills up while the new bytes are written: the old file stays byte for byte (or stays
// missing), nothing else is left in the folder, and the error is the write's own.
TEST(PrivateFile, AWriteTheDiskRefusesLeavesEverythingAsItWas) {
    using Step = PrivateFile::Replaced::Step;
    const QByteArray big(4096, 'n');
    struct Case {
        const char* name;
        std::optional<QByteArray> before;
        bool replacing;
    } cases[] = {
        {"replace an existing file", QByteArray("{\"old\": true}\n"), true},
        {"replace where nothing was", std::nullopt, true},
        {"create a new file", std::nullopt, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        if (c.before) ASSERT_TRUE(put(path, PrivateFile::Open::createNew, *c.before));
        const QStringList listed = entries(dir);
        PrivateFile::Replaced r;
        {
            FullDisk full(100);
            r = c.replacing ? PrivateFile::replace(path, big) : PrivateFile::create(path, big);
        }
        EXPECT_FALSE(r.inPlace()) << c.name;
        EXPECT_EQ(r.step, Step::write) << c.name;
        EXPECT_EQ(r.error, EFBIG) << c.name;
        EXPECT_EQ(contents(path), c.before.value_or("<missing>")) << c.name;
        EXPECT_EQ(entries(dir), listed) << c.name;
    }
}

TEST(PrivateFile, AReplacementHoldsExactlyTheNewBytesWithTheModeAsked) {
    QTemporaryDir dir;
    const QString own = dir.filePath("own"), users = dir.filePath("users"), target = dir.filePath("target");
    ASSERT_TRUE(put(own, PrivateFile::Open::createNew, "a much longer old text"));
    ASSERT_TRUE(put(target, PrivateFile::Open::createNew, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, users));

    EXPECT_TRUE(PrivateFile::replace(own, "new").ok());
    EXPECT_EQ(contents(own), "new");
    EXPECT_EQ(modeOf(own), 0600);
    // A file the user saves through a link: the target changes and keeps its mode, the link stays.
    EXPECT_TRUE(PrivateFile::replace(users, "saved", PrivateFile::Mode::userFile).ok());
    EXPECT_EQ(contents(target), "saved");
    EXPECT_EQ(modeOf(target), 0640);
    EXPECT_TRUE(QFileInfo(users).isSymLink());
    // A new name that is taken keeps its file.
    const PrivateFile::Replaced taken = PrivateFile::create(own, "other");
    EXPECT_EQ(taken.step, PrivateFile::Replaced::Step::rename);
    EXPECT_EQ(taken.error, EEXIST);
    EXPECT_EQ(contents(own), "new");
    EXPECT_EQ(entries(dir), (QStringList{"own", "target", "users"}));
}

TEST(LineFile, ARecordThatDoesNotFitComesOffAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath("history.jsonl");
    ASSERT_TRUE(LineFile::append(path, "{\"n\":1}"));
    const QByteArray before = contents(path);
    {
        FullDisk full(before.size() + 10);
        EXPECT_FALSE(LineFile::append(path, QByteArray(200, 'x')));
        EXPECT_EQ(errno, EFBIG);
    }
    EXPECT_EQ(contents(path), before);
    ASSERT_TRUE(LineFile::append(path, "{\"n\":2}"));
    EXPECT_EQ(contents(path), "{\"n\":1}\n{\"n\":2}\n");
}

// What a crash left beside stored files goes at the next start: our own temporary files once they are a
// minute old, and nothing that only looks like one.
TEST(PrivateFile, LeftoversAreOurOldTemporaryFilesAndNothingElse) {
    QTemporaryDir dir, elsewhere;
    const QString ours = PrivateFile::temporaryName(), fresh = PrivateFile::temporaryName();
    const QString lower = ours.toLower(), asLink = PrivateFile::temporaryName(), asFolder = PrivateFile::temporaryName();
    struct Case {
        QString name;
        bool old;
        bool gone;
    } cases[] = {
        {ours, true, true},
        {fresh, false, false},                                    // a write in progress, maybe in another process
        {lower, true, false},                                     // another program's names
        {ours.mid(1), true, false},
        {ours.chopped(4) + ".tmp~", true, false},
        {".5F0C2A4B.tmp", true, false},
        {"history.jsonl.AbC123", true, false},                   // a QSaveFile-style name
        {ours.left(10) + "Z" + ours.mid(11), true, false},       // not hexadecimal
        {"prefs.json", true, false},
    };
    for (const Case& c : cases) ASSERT_TRUE(leftBehind(dir.path() + "/" + c.name, c.old ? 3600 : 0)) << c.name.toStdString();
    // A link named as ours (to an old file of ours elsewhere) and a folder named as ours stay, and so
    // do their targets and contents.
    const QString target = elsewhere.path() + "/" + PrivateFile::temporaryName();
    ASSERT_TRUE(leftBehind(target, 3600));
    ASSERT_TRUE(QFile::link(target, dir.path() + "/" + asLink));
    ASSERT_TRUE(QDir(dir.path()).mkdir(asFolder));
    const QString inside = dir.path() + "/" + asFolder + "/" + PrivateFile::temporaryName();
    ASSERT_TRUE(leftBehind(inside, 3600));

    EXPECT_EQ(PrivateFile::removeLeftovers(dir.path(), std::chrono::seconds(60)), 1);
    for (const Case& c : cases) EXPECT_EQ(QFileInfo::exists(dir.path() + "/" + c.name), !c.gone) << c.name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.path() + "/" + asLink).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo::exists(inside));

    // A folder reached through a link is not cleaned: the link may lead anywhere.
    const QString linked = elsewhere.path() + "/linked";
    ASSERT_TRUE(QFile::link(dir.path(), linked));
    const QString old = dir.path() + "/" + PrivateFile::temporaryName();
    ASSERT_TRUE(leftBehind(old, 3600));
    EXPECT_EQ(PrivateFile::removeLeftovers(linked, std::chrono::seconds(60)), 0);
    EXPECT_TRUE(QFileInfo::exists(old));
    EXPECT_EQ(PrivateFile::removeLeftovers(dir.path() + "/missing", std::chrono::seconds(60)), 0);
}
