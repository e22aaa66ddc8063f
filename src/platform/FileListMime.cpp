#include "platform/FileListMime.h"

#include "platform/ReadUpTo.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {
constexpr qint64 largestFile = 256 * 1024 * 1024;
const QString uriList = QStringLiteral("text/uri-list");
const QString gnomeFiles = QStringLiteral("x-special/gnome-copied-files");
}

FileListMime::FileListMime(QStringList paths) : paths_(std::move(paths)) {
    QList<QUrl> urls;
    for (const QString& p : paths_) urls << QUrl::fromLocalFile(p);
    setUrls(urls);
    QByteArray gnome("copy");
    for (const QUrl& u : urls) gnome += '\n' + u.toEncoded();
    setData(gnomeFiles, gnome);
}

QString FileListMime::imageType(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return QStringLiteral("image/jpeg");
    if (suffix == QLatin1String("tiff") || suffix == QLatin1String("tif")) return QStringLiteral("image/tiff");
    if (suffix == QLatin1String("heic")) return QStringLiteral("image/heic");
    return QStringLiteral("image/png");
}

QStringList FileListMime::formats() const {
    QStringList out{uriList, gnomeFiles};
    if (!paths_.isEmpty()) out << imageType(paths_.first());
    return out;
}

bool FileListMime::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant FileListMime::retrieveData(const QString& mimeType, QMetaType type) const {
    if (!paths_.isEmpty() && mimeType == imageType(paths_.first())) {
        QFile f(paths_.first());
        if (f.size() > largestFile || !f.open(QIODevice::ReadOnly)) return {};
        return readUpTo(f, largestFile);
    }
    return QMimeData::retrieveData(mimeType, type);
}
