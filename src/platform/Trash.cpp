#include "platform/Trash.h"

#include "platform/PrivateFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Claims "<name>.trashinfo" exclusively, so two trashings of the same name never collide.
QString claimInfo(const QString& infoDir, const QString& name, const QByteArray& body) {
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = n == 1 ? name : QStringLiteral("%1.%2").arg(name).arg(n);
        const QByteArray path = QFile::encodeName(infoDir + "/" + candidate + ".trashinfo");
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        const bool ok = ::write(fd, body.constData(), size_t(body.size())) == body.size();
        ::close(fd);
        if (!ok) {
            ::unlink(path.constData());
            return {};
        }
        return candidate;
    }
    return {};
}
}

namespace Trash {
bool move(const QString& path, const QString& dataHome) {
    const QFileInfo item(path);
    if (!item.exists() && !item.isSymLink()) return false;
    const QString trash = dataHome + "/Trash";
    if (!PrivateFile::ensureDir(trash + "/files") || !PrivateFile::ensureDir(trash + "/info")) return false;
    const QString absolute = item.absoluteFilePath();
    const QByteArray body = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(absolute, "/") + "\nDeletionDate=" +
                            QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toUtf8() + "\n";
    const QString name = claimInfo(trash + "/info", item.fileName(), body);
    if (name.isEmpty()) return false;
    if (std::rename(QFile::encodeName(absolute).constData(), QFile::encodeName(trash + "/files/" + name).constData()) == 0)
        return true;
    QFile::remove(trash + "/info/" + name + ".trashinfo");
    // Another file system: leave it to Qt, which knows the per-volume trash folders.
    QString where;
    return QFile::moveToTrash(absolute, &where);
}
}
