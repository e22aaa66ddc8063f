#include "updates/InstallTree.h"

#include "updates/UpdateFeed.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString stagingPrefix = QStringLiteral(".staging-");

// Ours and writable by no one else; `link` allows a symbolic link (its own mode does not matter).
bool ownedPrivately(const QString& path, bool link = false) {
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != geteuid()) return false;
    if (S_ISLNK(st.st_mode)) return link;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString linkTarget(const QString& path) {
    QByteArray buffer(4096, '\0');
    const ssize_t n = readlink(QFile::encodeName(path).constData(), buffer.data(), size_t(buffer.size()));
    return n > 0 ? QFile::decodeName(buffer.left(n)) : QString();
}

bool syncFolder(const QString& path) {
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}
}  // namespace

std::optional<InstallTree> InstallTree::locate(const QString& executable) {
    // <root>/lib/vorntide/releases/<version>/bin/vorntide
    const QFileInfo exe(executable);
    QDir dir = exe.absoluteDir();
    if (exe.fileName() != "vorntide" || dir.dirName() != "bin" || !dir.cdUp()) return std::nullopt;
    const QString version = dir.dirName();
    if (!UpdateFeed::validVersion(version) || !dir.cdUp() || dir.dirName() != "releases" || !dir.cdUp() ||
        dir.dirName() != "vorntide" || !dir.cdUp() || dir.dirName() != "lib" || !dir.cdUp())
        return std::nullopt;
    InstallTree tree(dir.absolutePath());
    const QString launcher = tree.launcher();
    if (!ownedPrivately(tree.base()) || !ownedPrivately(tree.releases()) || !ownedPrivately(tree.release(version)) ||
        !ownedPrivately(tree.release(version) + "/bin") || !ownedPrivately(tree.base() + "/current", true) ||
        !ownedPrivately(launcher, true) || !ownedPrivately(tree.root() + "/bin"))
        return std::nullopt;
    if (QFileInfo(launcher).canonicalFilePath() != QFileInfo(tree.base() + "/current/bin/vorntide").canonicalFilePath())
        return std::nullopt;
    return tree;
}

std::optional<InstallTree> InstallTree::running() {
    return locate(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

QString InstallTree::currentVersion() const {
    const QString target = linkTarget(base() + "/current");
    return target.startsWith("releases/") ? target.mid(9) : QString();
}

bool InstallTree::switchTo(const QString& version) const {
    if (!UpdateFeed::validVersion(version) || !QFileInfo(release(version)).isDir()) return false;
    const QString next = base() + "/.current-" + QUuid::createUuid().toString(QUuid::Id128);
    const QByteArray target = QFile::encodeName("releases/" + version);
    if (symlink(target.constData(), QFile::encodeName(next).constData()) != 0) return false;
    if (rename(QFile::encodeName(next).constData(), QFile::encodeName(base() + "/current").constData()) != 0) {
        unlink(QFile::encodeName(next).constData());
        return false;
    }
    return syncFolder(base());
}

void InstallTree::prune(const QString& keep, const QString& alsoKeep) const {
    for (const QString& name : QDir(releases()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (name != keep && name != alsoKeep) QDir(release(name)).removeRecursively();
}

QString InstallTree::makeStaging() const {
    const QString path = base() + "/" + stagingPrefix + QUuid::createUuid().toString(QUuid::Id128);
    if (mkdir(QFile::encodeName(path).constData(), 0700) != 0) return {};
    return path;
}

void InstallTree::clearStaging() const {
    for (const QString& name : QDir(base()).entryList({stagingPrefix + "*"}, QDir::Dirs | QDir::Hidden))
        QDir(base() + "/" + name).removeRecursively();
}
