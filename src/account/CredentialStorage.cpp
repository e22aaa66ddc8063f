#include "account/CredentialStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates missing folders one level at a time so that only the ones made here get 0700.
bool makeFolders(const QString& folder) {
    if (QFileInfo(folder).isDir()) return true;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder && !makeFolders(parent)) return false;
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0) return true;
    return errno == EEXIST && QFileInfo(folder).isDir();
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// The new name must survive a crash too, so the folder entry is flushed; a folder that cannot be opened
// for this (some file systems) does not undo a rename that already happened.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool CredentialStorage::write(const QString& text, const QString& path) {
    const QString folder = QFileInfo(path).path();
    if (!makeFolders(folder)) return false;

    const QString tmp = folder + "/." + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + ".tmp";
    const QByteArray tmpName = QFile::encodeName(tmp);
    const int fd = ::open(tmpName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The mode is set explicitly: a umask must not widen or narrow what the owner gets.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, text.toUtf8()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmpName.constData(), QFile::encodeName(path).constData()) == 0;
    if (ok) syncFolder(QFile::encodeName(folder));
    ::unlink(tmpName.constData());
    return ok;
}
