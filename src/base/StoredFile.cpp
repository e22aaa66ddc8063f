#include "base/StoredFile.h"

#include "base/FileTrouble.h"
#include "platform/LineFile.h"

#include <cerrno>

namespace StoredFile {
bool report(const QString& path, const PrivateFile::Replaced& r) {
    if (r.inPlace()) {
        FileTrouble::writeWorked();
        return true;
    }
    FileTrouble::writeFailed(path, r.error);
    return false;
}

bool replace(const QString& path, const QByteArray& bytes, Mode mode) {
    return report(path, PrivateFile::replace(path, bytes, mode));
}

Made create(const QString& path, const QByteArray& bytes, Mode mode, Sync sync) {
    const PrivateFile::Replaced made = PrivateFile::create(path, bytes, mode, sync);
    // A name already taken is the caller's to handle (it picks another), not a failure to tell.
    if (made.step == PrivateFile::Replaced::Step::rename && made.error == EEXIST) return Made::taken;
    return report(path, made) ? Made::ok : Made::failed;
}

bool settle(const QString& path) {
    if (PrivateFile::settle(path)) return true;
    FileTrouble::writeFailed(path, errno);
    return false;
}

bool append(const QString& path, const QByteArray& record) {
    if (LineFile::append(path, record)) {
        FileTrouble::writeWorked();
        return true;
    }
    FileTrouble::writeFailed(path, errno);
    return false;
}
}  // namespace StoredFile
