#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <variant>

// The revisions of the agent protocol the bridge speaks. Hosts of the older ones open with `initialize`
// and name their revision there; from 2026-07-28 on there is no handshake: each request names its
// revision and the host's capabilities in its `_meta`, and `server/discover` lists what we speak.
namespace ProtocolVersions {
inline const QString versionKey = QStringLiteral("io.modelcontextprotocol/protocolVersion");
inline const QString capabilitiesKey = QStringLiteral("io.modelcontextprotocol/clientCapabilities");
inline const QString serverInfoKey = QStringLiteral("io.modelcontextprotocol/serverInfo");
inline constexpr int unsupportedVersionCode = -32022;
inline constexpr int invalidParamsCode = -32602;

// Every revision spoken, newest first.
const QStringList& all();
// Those a host opens with `initialize`, newest first.
const QStringList& withHandshake();

// The revision an `initialize` reply names: the one asked for when we speak it, otherwise the newest
// of those opened with `initialize`.
QString forInitialize(const QJsonValue& asked);

// A request's own revision, read from its `_meta`.
struct Named {
    QString version;  // empty: the request names none (a host of the handshake revisions)
    bool perRequest = false;  // a revision without handshake: replies carry its extra members
};
struct Refusal {
    int code = 0;
    QString message;
    QJsonValue data;
};
// The revision a request names, or why it cannot be served: a revision we do not speak, or a request
// of the revisions without handshake that lacks its capabilities.
std::variant<Named, Refusal> read(const QJsonObject& params);
}
