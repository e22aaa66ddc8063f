#include "history/HistoryStats.h"

#include "base/L.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {
// A UTF-16 unit that always stands alone as one character: nothing joins it to its neighbours.
// Covers ASCII and Latin-1 text and the common CJK ideographs and punctuation, so the usual raw text
// is counted without the full boundary rules.
bool standsAlone(char16_t u) {
    return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x300) || u == u'\n' || u == u'\t' ||
           (u >= 0x3000 && u <= 0x3029) || (u >= 0x3030 && u <= 0x3098) || (u >= 0x309B && u <= 0x30FF) ||
           (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF5E);
}
}

qint64 HistoryStats::graphemes(const QString& text) {
    const bool simple = std::all_of(text.begin(), text.end(), [](QChar c) { return standsAlone(c.unicode()); });
    if (simple) return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qint64 count = 0;
    while (finder.toNextBoundary() > 0) ++count;
    return count;
}

HistoryStats::HistoryStats(const QList<PointRecord>& records) {
    QList<double> latencies;
    for (const PointRecord& r : records) {
        ++total;
        if (r.countsAsSuccessfulUse()) ++successfulUses;
        characters += graphemes(r.raw);
        if (r.figure || r.image) ++withImage;
        marks += std::max<qint64>(0, r.markCount);
        if (r.audioSeconds && std::isfinite(*r.audioSeconds) && *r.audioSeconds > 0) speechSeconds += *r.audioSeconds;
        if (r.imageAndTextSent.value_or(false)) ++imageAndText;
        if (r.translated.value_or(false)) ++translated;
        if (r.textSeconds && *r.textSeconds > 0 && !std::isnan(*r.textSeconds)) latencies.append(*r.textSeconds);
    }
    if (!latencies.isEmpty()) {
        const qsizetype middle = latencies.size() / 2;
        std::nth_element(latencies.begin(), latencies.begin() + middle, latencies.end());
        medianTextSeconds = latencies[middle];
    }
}

QString HistoryStats::speechTime() const {
    const double capped = std::min(speechSeconds, 4611686018427387904.0);  // 2^62
    const qint64 s = qint64(capped);
    if (s > 59) return L("%ld 分钟", s / 60);
    return L("%ld 秒", s);
}
