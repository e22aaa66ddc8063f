/*
 * Times one network reply by taking clock readings as its signals arrive, then turns them into a
 * single summary text when the reply finishes. The clock starts when watching begins, so each
 * moment is an offset from that point, and the moments stay optional because a failed request may
 * never reach them. Nothing is cleared between requests, so one object serves one reply.
 */
#include "net/NetTrace.h"

#include <QNetworkReply>

namespace {
// Gives "-" when either end was not seen, so a missing moment does not read as 0 ms.
QString span(const std::optional<qint64>& from, const std::optional<qint64>& to) {
    return from && to ? QString::number(*to - *from) : QStringLiteral("-");
}
}

void NetTrace::watch(QNetworkReply* reply) {
    clock_.start();
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { connecting_ = true; });
    connect(reply, &QNetworkReply::requestSent, this, [this] { m_.requestStart = clock_.elapsed(); });
    // Headers can be reported more than once for a reply; the first report is kept as the
    // first-byte moment.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        if (!m_.responseStart) m_.responseStart = clock_.elapsed();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void NetTrace::finish(QNetworkReply* reply) {
    m_.total = clock_.elapsed();
    // Without headers there is no response to end, so the receive time stays "-" while the total
    // is still set.
    if (m_.responseStart) m_.responseEnd = m_.total;
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        m_.protocol = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool() ? QStringLiteral("h2")
                                                                                       : QStringLiteral("http/1.1");
    // A reply that never announced a new socket connection counts as having reused one.
    m_.reused = !connecting_;
    summary_ = line(m_);
}

QString NetTrace::line(const Moments& m) {
    // Zero is the clock's own start. With the request sent at 40, headers at 120 and the end at
    // 150, the line shows 40, 80, 30 and a total of 150.
    const std::optional<qint64> fetchStart = 0;
    return (m.protocol.isEmpty() ? QStringLiteral("?") : m.protocol) + ' ' +
           (m.reused ? QStringLiteral("复用连接") : QStringLiteral("新连接")) + ' ' + QStringLiteral("建连 ") +
           span(fetchStart, m.requestStart) + QStringLiteral("ms 发出到首字节 ") + span(m.requestStart, m.responseStart) +
           QStringLiteral("ms ") + QStringLiteral("收完 ") + span(m.responseStart, m.responseEnd) +
           QStringLiteral("ms 总 ") + QString::number(m.total) + QStringLiteral("ms");
}
