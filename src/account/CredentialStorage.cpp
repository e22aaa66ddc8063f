#include "account/CredentialStorage.h"

#include "base/StoredFile.h"
#include "platform/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Creates missing folders one level at a time so that only the ones made here get 0700.
bool makeFolders(const QString& folder) {
    if (QFileInfo(folder).isDir()) return true;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder && !makeFolders(parent)) return false;
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0) return true;
    return errno == EEXIST && QFileInfo(folder).isDir();
}

}  // namespace

bool CredentialStorage::write(const QString& text, const QString& path) {
    const QString folder = QFileInfo(path).path();
    if (!makeFolders(folder)) return false;
    // A folder that cannot be flushed (some file systems) does not undo a rename that already happened.
    return StoredFile::report(path, PrivateFile::replace(path, text.toUtf8()));
}
