#pragma once
// Where the cloud API host is, and the addresses of the streaming session and the clean-up requests
// on it. Plain http/ws is accepted only for loopback hosts, so a bearer token never crosses a network
// in the clear; an address that breaks the rule gives nothing and the request is not made.
#include <QUrl>

#include <optional>

namespace CloudHosts {
// The web (account) host: VORNTIDE_WEB_URL, else the stand-in's default on 127.0.0.1; ends with "/".
QUrl web();
// "localhost" or a loopback address.
bool isLoopbackHost(const QString& host);
// VORNTIDE_API_URL, else the stand-in's default on 127.0.0.1; always ends with "/".
QUrl api();
// "ws(s)://<api host>/api/dovrin/stream", or DUZIVO_STREAM_URL when that names a loopback host.
std::optional<QUrl> stream();
// "<api host>/api/dovrin/", the root of the warm-up and clean-up requests.
std::optional<QUrl> pointBase();

// The rule itself: https/wss anywhere, http/ws only on a loopback host.
bool safe(const QUrl& url);
// DUZIVO_STREAM_URL's value as the stream address: present only for ws/wss on a loopback host.
std::optional<QUrl> streamOverride(const QString& value);
}
