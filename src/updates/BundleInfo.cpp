#include "updates/BundleInfo.h"

#include "base/Paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr qint64 maxInfoBytes = 64 * 1024;

QString text(const QJsonObject& o, const char* key, const QString& fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() && !v.toString().isEmpty() ? v.toString() : fallback;
}
}

const BundleInfo& BundleInfo::main() {
    static const BundleInfo info = read(Paths::dataDir() + "/Info.json");
    return info;
}

BundleInfo BundleInfo::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxInfoBytes) return {};
    return parse(file.read(maxInfoBytes));
}

BundleInfo BundleInfo::parse(const QByteArray& json) {
    BundleInfo info;
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject()) return info;
    const QJsonObject o = doc.object();
    info.identifier = text(o, "identifier", {});
    info.version = text(o, "version", info.version);
    info.build = text(o, "build", info.build);
    info.updates = o.value(QLatin1String("updates")) == QJsonValue(true);
    info.updatePublicKey = text(o, "update_public_key", {});
    return info;
}

QByteArray BundleInfo::publicKey() const {
    const auto decoded = QByteArray::fromBase64Encoding(updatePublicKey.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32) return {};
    return decoded.decoded;
}
