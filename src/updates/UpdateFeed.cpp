/*
 * Turns the web host's feed into checked releases and picks the one to offer. parse() hands each
 * array entry to parseOne(), which drops a bad entry whole without touching its neighbours, and
 * newest() ranks the rest with compare(). Nothing is kept between calls, and bad input shows only
 * as a missing entry or an empty result.
 */
#include "updates/UpdateFeed.h"

#include "net/CloudHosts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace UpdateFeed {
namespace {
std::optional<FeedRelease> parseOne(const QJsonObject& o, const QUrl& feedUrl) {
    FeedRelease r;
    r.version = o.value("version").toString();
    r.build = o.value("build").toString();
    r.date = o.value("date").toString();
    r.arch = o.value("arch").toString();
    const QString url = o.value("url").toString();
    r.url = feedUrl.resolved(QUrl(url));
    const double length = o.value("length").toDouble(-1);
    const auto signature = QByteArray::fromBase64Encoding(o.value("ed25519").toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    // An entry without notes is read as having an empty object; notes that parseNotes() refuses
    // drop the entry below.
    auto notes = ReleaseNote::parseNotes(o.value("notes").isUndefined() ? QJsonValue(QJsonObject{}) : o.value("notes"));
    // An empty address needs its own test: resolved against the feed it would give the feed's own
    // URL, which is valid.
    if (!validVersion(r.version) || r.arch.isEmpty() || url.isEmpty() || !r.url.isValid() ||
        (r.url.scheme() != "https" && r.url.scheme() != "http") || !CloudHosts::safe(r.url))
        return std::nullopt;
    // The range is tested before the cast, because converting an out-of-range double to qint64 is
    // undefined. A missing length reads as -1 and fails; 1.5 fails because it casts to 1.
    if (!(length >= 1 && length <= double(maxArchiveBytes)) || length != double(qint64(length))) return std::nullopt;
    if (!signature || signature.decoded.size() != 64 || !notes) return std::nullopt;
    r.length = qint64(length);
    r.signature = signature.decoded;
    r.notes = std::move(*notes);
    return r;
}

QList<int> parts(const QString& v) {
    QList<int> out;
    for (const QString& p : v.split('.')) out << p.toInt();
    while (!out.isEmpty() && out.last() == 0) out.removeLast();
    return out;
}
}  // namespace

QUrl address(const QUrl& webHost) { return webHost.resolved(QUrl(QStringLiteral("updates/feed.json"))); }

bool validVersion(const QString& version) {
    // Also a folder name under releases/: nothing but short components of ASCII digits ("\d" would take
    // any script's digits, and "$" a final line break).
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([0-9]{1,6}(\.[0-9]{1,6}){0,3})")));
    return shape.match(version).hasMatch();
}

int compare(const QString& a, const QString& b) {
    const bool va = validVersion(a), vb = validVersion(b);
    if (!va || !vb) return va == vb ? 0 : (va ? 1 : -1);
    const QList<int> pa = parts(a), pb = parts(b);
    // value() gives 0 past the end of a list, so "1.2.1" against "1.2" compares 1 with 0 in the
    // third place and is newer.
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const int x = pa.value(i), y = pb.value(i);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

QList<FeedRelease> parse(const QByteArray& json, const QUrl& feedUrl) {
    // Malformed JSON falls through as an empty object and an empty array, so the result is an
    // empty list.
    const QJsonArray list = QJsonDocument::fromJson(json).object().value("releases").toArray();
    QList<FeedRelease> out;
    for (const QJsonValue& v : list)
        if (auto r = parseOne(v.toObject(), feedUrl)) out << std::move(*r);
    return out;
}

std::optional<FeedRelease> newest(const QList<FeedRelease>& releases, const QString& running, const QString& arch) {
    std::optional<FeedRelease> best;
    for (const FeedRelease& r : releases) {
        if (r.arch != arch || compare(r.version, running) <= 0) continue;
        // Strictly greater: of two entries with equal versions the earlier one in the feed stays.
        if (!best || compare(r.version, best->version) > 0) best = r;
    }
    return best;
}
}
