// The history record every capture leaves, and the one log line of a text delivery.
#include "capture/PointSession.h"

#include "history/PointHistory.h"

#include <QTextBoundaryFinder>
#include <cmath>

namespace {
double twoDecimals(double v) { return std::round(v * 100.0) / 100.0; }
double seconds(const QDateTime& from, const QDateTime& to) { return from.msecsTo(to) / 1000.0; }

// Counts characters as a reader sees them: "e" followed by a combining accent is one.
// toNextBoundary() returns -1 at the end, so an empty string gives 0.
qint64 graphemes(const QString& s) {
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    qint64 n = 0;
    while (f.toNextBoundary() > 0) ++n;
    return n;
}
}

QJsonObject PointSession::record(const SessionPorts& p, const Release& r, const Words& w, const QString& pasted, bool sent,
                                 bool translated, const std::optional<QByteArray>& png,
                                 const std::optional<QString>& image, const QJsonObject& spot, const QDateTime& imageAt) {
    // Read once so that text_s and text_ms agree: 1234 ms after key up gives 1.23 and 1234.
    const QDateTime now = QDateTime::currentDateTime();
    QJsonObject o{{"raw", w.raw},
                  {"marks", r.payload},
                  {"pasted", pasted},
                  {"how", w.how},
                  {"image_s", twoDecimals(seconds(r.releasedAt, imageAt))},
                  {"text_s", twoDecimals(seconds(r.releasedAt, now))},
                  {"text_ms", r.releasedAt.msecsTo(now)},
                  {"asr", w.path},
                  {"version", p.version()},
                  {"image_and_text_sent", sent},
                  {"translated", translated}};
    // Optional values get a key only when they are present. The figure number depends on png, so a
    // capture without an image leaves none.
    if (r.place) o["place"] = r.place->json;
    if (png) o["figure"] = r.figure;
    if (image) o["image"] = *image;
    if (w.fallback) o["fallback"] = *w.fallback;
    if (r.stream && !png.has_value() && w.how == QStringLiteral("截图失败")) {
        // the no-image path never names a durable operation
    } else if (r.stream) {
        if (const auto op = r.stream->creditOperationID()) {
            // translation_requested is written only together with the operation id, so a record
            // without a stream has neither.
            o["credit_operation_id"] = op->toString(QUuid::WithoutBraces).toLower();
            o["translation_requested"] = r.translationRequested;
        }
    }
    if (r.take) {
        o["audio_s"] = twoDecimals(r.take->seconds);
        o["mic"] = r.take->device;
        o["level"] = r.take->level;
    }
    // Copied last, so an entry in spot replaces a key of the same name set above.
    for (auto it = spot.begin(); it != spot.end(); ++it) o[it.key()] = it.value();
    return o;
}

QString PointSession::logLine(const Release& r, const Words& w, const std::optional<QByteArray>& png, const QString& pasted,
                              const QDateTime& imageAt) {
    const QDateTime now = QDateTime::currentDateTime();
    // Absent parts still print: no take gives 0.0 seconds and no image gives 无. The text is
    // counted in graphemes, and both times run from key up.
    return QStringLiteral("标记 %1 处, 录音 %2 秒, ").arg(r.marks.size()).arg(QString::asprintf("%.1f", r.take ? r.take->seconds : 0.0)) +
           r.previewNote + QStringLiteral("(只进气泡), ") + w.how + QStringLiteral(", ") +
           QStringLiteral("图 %1, 文字 %2 字, ").arg(png ? PointHistory::byteCount(png->size()) : QStringLiteral("无")).arg(graphemes(pasted)) +
           QStringLiteral("松手到出图 %1 秒, 到出字 %2 秒")
               .arg(QString::asprintf("%.2f", seconds(r.releasedAt, imageAt)), QString::asprintf("%.2f", seconds(r.releasedAt, now)));
}
