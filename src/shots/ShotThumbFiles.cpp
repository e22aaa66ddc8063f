#include "shots/ShotThumbFiles.h"

#include "platform/PrivateFile.h"
#include "shots/Watcher.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QUuid>

#include <unistd.h>

namespace ShotThumbFiles {
namespace {
constexpr qint64 largestThumb = 4 * 1024 * 1024;

QString nameOf(const QString& path) {
    return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// "<hash of the path>-<size>-<modified, ms>"
QString versionOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    return nameOf(path) + '-' + QString::number(info.size()) + '-' + QString::number(info.lastModified().toMSecsSinceEpoch());
}
}  // namespace

QString fileFor(const QString& folder, const QString& path) {
    if (folder.isEmpty()) return {};
    const QString version = versionOf(path);
    return version.isEmpty() ? QString() : folder + '/' + version;
}

std::optional<QImage> read(const QString& file) {
    if (file.isEmpty()) return std::nullopt;
    const std::optional<QByteArray> bytes = PrivateFile::readOwn(file, largestThumb);
    // A file cut short by a crash would decode with a grey end: only a whole one counts.
    if (!bytes || !Watcher::whole(*bytes, true)) return std::nullopt;
    QByteArray data = *bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
}

bool write(const QString& file, const QImage& thumb) {
    if (file.isEmpty() || thumb.isNull()) return false;
    const QString folder = QFileInfo(file).path();
    if (!PrivateFile::ensureDir(folder)) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A tenth the size of a PNG of the same thumbnail; PNG keeps a see-through one's alpha.
    const bool saved = thumb.hasAlphaChannel() ? thumb.save(&buffer, "PNG") : thumb.save(&buffer, "JPEG", 90);
    if (!saved || bytes.isEmpty()) return false;
    const QString temporary = folder + "/.new-" + QUuid::createUuid().toString(QUuid::Id128);
    const int fd = PrivateFile::open(temporary, PrivateFile::Open::createNew);
    if (fd < 0) return false;
    const bool written = PrivateFile::writeAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

void prune(const QString& folder, const QStringList& paths) {
    if (folder.isEmpty()) return;
    QHash<QString, QString> current;  // hash of the path → the path
    for (const QString& p : paths) current.insert(nameOf(p), p);
    QHash<QString, QString> versions;  // filled as needed: a stat per screenshot with a file
    const QDir dir(folder);
    const QDateTime aMinuteAgo = QDateTime::currentDateTime().addSecs(-60);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // One being written now is left to its writer; one a crash left behind goes.
        if (name.startsWith(".new-") && QFileInfo(dir.filePath(name)).lastModified() > aMinuteAgo) continue;
        const QString hash = name.section('-', 0, 0);
        const auto it = current.constFind(hash);
        if (it != current.cend()) {
            if (!versions.contains(hash)) versions.insert(hash, versionOf(*it));
            if (versions.value(hash) == name) continue;
        }
        QFile::remove(dir.filePath(name));
    }
}
}  // namespace ShotThumbFiles
