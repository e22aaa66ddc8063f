#include "agent/ProtocolVersions.h"

#include <QJsonArray>

namespace ProtocolVersions {
namespace {
// The first revision that names itself in every request rather than in a handshake.
const QString firstPerRequest = QStringLiteral("2026-07-28");
}  // namespace

const QStringList& all() {
    static const QStringList list = {"2026-07-28", "2025-11-25", "2025-06-18", "2025-03-26", "2024-11-05"};
    return list;
}

const QStringList& withHandshake() {
    static const QStringList list = [] {
        QStringList older;
        for (const QString& v : all())
            if (v < firstPerRequest) older << v;
        return older;
    }();
    return list;
}

QString forInitialize(const QJsonValue& asked) {
    const QString version = asked.toString();
    return withHandshake().contains(version) ? version : withHandshake().first();
}

std::variant<Named, Refusal> read(const QJsonObject& params) {
    const QJsonObject meta = params.value("_meta").toObject();
    if (!meta.contains(versionKey)) return Named{};
    const QJsonValue asked = meta.value(versionKey);
    if (!asked.isString()) return Refusal{invalidParamsCode, "Invalid params: _meta." + versionKey + " must be a string.", {}};
    const QString version = asked.toString();
    if (!all().contains(version))
        return Refusal{unsupportedVersionCode, "Unsupported protocol version: " + version + ". Supported: " + all().join(", ") + ".",
                       QJsonObject{{"supported", QJsonArray::fromStringList(all())}, {"requested", version}}};
    const bool perRequest = version >= firstPerRequest;
    if (perRequest && !meta.value(capabilitiesKey).isObject())
        return Refusal{invalidParamsCode, "Invalid params: _meta." + capabilitiesKey + " is required.", {}};
    return Named{version, perRequest};
}
}
