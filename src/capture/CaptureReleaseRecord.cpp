// The history record every capture leaves, and the one log line of a text delivery.
#include "capture/CaptureRelease.h"

#include "history/PointHistory.h"

#include <QTextBoundaryFinder>
#include <cmath>

namespace {
double twoDecimals(double v) { return std::round(v * 100.0) / 100.0; }
double seconds(const QDateTime& from, const QDateTime& to) { return from.msecsTo(to) / 1000.0; }

qint64 graphemes(const QString& s) {
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    qint64 n = 0;
    while (f.toNextBoundary() > 0) ++n;
    return n;
}
}

QJsonObject CaptureRelease::record(const QString& pasted, bool sent, bool translated) const {
    // A durable paste is marked done only after the editor has had time to fetch it: the text's time
    // is when its paste went out, not when that wait ended.
    const QDateTime now = textAt_.value_or(QDateTime::currentDateTime());
    QJsonObject o{{"raw", words_.raw},
                  {"marks", r_.payload},
                  {"pasted", pasted},
                  {"how", words_.how},
                  {"image_s", twoDecimals(seconds(r_.releasedAt, imageAt_))},
                  {"text_s", twoDecimals(seconds(r_.releasedAt, now))},
                  {"text_ms", r_.releasedAt.msecsTo(now)},
                  {"asr", words_.path},
                  {"version", p_.history->version()},
                  {"image_and_text_sent", sent},
                  {"translated", translated}};
    if (r_.place) o["place"] = r_.place->json;
    if (png_) o["figure"] = r_.figure;
    if (imageName_) o["image"] = *imageName_;
    if (words_.fallback) o["fallback"] = *words_.fallback;
    if (r_.stream && !png_.has_value() && words_.how == QStringLiteral("截图失败")) {
        // the no-image path never names a durable operation
    } else if (r_.stream) {
        if (const auto op = r_.stream->creditOperationID()) {
            o["credit_operation_id"] = op->toString(QUuid::WithoutBraces).toLower();
            o["translation_requested"] = r_.translationRequested;
        }
    }
    if (r_.take) {
        o["audio_s"] = twoDecimals(r_.take->seconds);
        o["mic"] = r_.take->device;
        o["level"] = r_.take->level;
    }
    for (auto it = spot_.begin(); it != spot_.end(); ++it) o[it.key()] = it.value();
    return o;
}

QString CaptureRelease::logLine(const QString& pasted) const {
    const QDateTime now = textAt_.value_or(QDateTime::currentDateTime());
    return QStringLiteral("标记 %1 处, 录音 %2 秒, ").arg(r_.marks.size()).arg(QString::asprintf("%.1f", r_.take ? r_.take->seconds : 0.0)) +
           r_.previewNote + QStringLiteral("(只进气泡), ") + words_.how + QStringLiteral(", ") +
           QStringLiteral("图 %1, 文字 %2 字, ").arg(png_ ? PointHistory::byteCount(png_->size()) : QStringLiteral("无")).arg(graphemes(pasted)) +
           QStringLiteral("松手到出图 %1 秒, 到出字 %2 秒")
               .arg(QString::asprintf("%.2f", seconds(r_.releasedAt, imageAt_)), QString::asprintf("%.2f", seconds(r_.releasedAt, now)));
}
