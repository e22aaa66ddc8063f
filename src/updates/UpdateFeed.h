#pragma once
#include "updates/ReleaseNote.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// One release the web host offers in updates/feed.json:
//   {"releases": [{"version", "build", "date", "arch", "url", "length", "ed25519", "notes": {...}}]}
// `url` is relative to the feed, `ed25519` the base64 signature over the archive's exact bytes, `arch`
// the CPU architecture as Qt names it.
struct FeedRelease {
    QString version;
    QString build;
    QString date;
    QString arch;
    QUrl url;
    qint64 length = 0;
    QByteArray signature;  // 64 bytes
    ReleaseNote::Notes notes;
};

namespace UpdateFeed {
// The largest feed and archive we accept.
constexpr qint64 maxFeedBytes = 1024 * 1024;
constexpr qint64 maxArchiveBytes = 512LL * 1024 * 1024;

// "<web host>/updates/feed.json".
QUrl address(const QUrl& webHost);
// The well-formed entries; an entry with a bad version (digits and dots only), an archive address that
// is not https (or http on loopback), a length outside 1..maxArchiveBytes or a signature that is not
// 64 bytes is left out.
QList<FeedRelease> parse(const QByteArray& json, const QUrl& feedUrl);
// The highest release for `arch` that is newer than `running`, if any.
std::optional<FeedRelease> newest(const QList<FeedRelease>& releases, const QString& running, const QString& arch);
// Numeric comparison, component by component ("1.10" > "1.9", "1.2" == "1.2.0"); a version that is
// not digits and dots ("dev") is older than every release.
int compare(const QString& a, const QString& b);
bool validVersion(const QString& version);
}
