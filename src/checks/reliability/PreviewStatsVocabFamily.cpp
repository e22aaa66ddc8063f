// The last three families: the live preview's spacing, the history statistics over every record
// whatever its age, and what the shipped vocabulary may and may not carry.
#include "checks/reliability/ReliabilityRun.h"
#include "history/HistoryStats.h"
#include "speech/LocalSpeech.h"
#include "speech/Vocab.h"

namespace {

void preview(ReliabilityRun& run) {
    QList<LocalSpeech::Piece> pieces;
    for (const char* text : {"另外", " ，", "我", " 想", " 用", " Vorn", " Tide"})
        pieces << LocalSpeech::Piece{QString::fromUtf8(text), 0};
    run.check(LocalSpeech::display(pieces) == QStringLiteral("另外，我想用Vorn Tide"),
              "bubble preview drops spaces around Chinese and keeps English spaces");
}

// A record far older than any recent window.
PointRecord record(qint64 id, const QString& text) {
    PointRecord r;
    r.id = id;
    r.date = QDateTime::fromSecsSinceEpoch(1, Qt::UTC);
    r.pasted = text;
    r.raw = text;
    return r;
}

void statistics(ReliabilityRun& run) {
    PointRecord a = record(900, QStringLiteral("synthetic"));
    a.translated = true;
    PointRecord b = a;
    b.translated = false;
    PointRecord c = a;
    c.translated.reset();
    PointRecord d = record(901, QStringLiteral("Image 1"));  // a screenshot only: a figure label, no speech
    d.raw.clear();
    d.figure = 1;
    PointRecord e = a;
    e.hasResultFailure = true;

    const HistoryStats first(QList<PointRecord>{a, b, c});
    const HistoryStats second(QList<PointRecord>{a, d, e});
    run.check(first.total == 3, "all-time statistics include records older than seven days");
    run.check(second.total == 3 && second.successfulUses == 1, "record total remains separate from successful speech results");
    run.check(first.successfulUses == 3, "successful speech total includes earlier periods");
    run.check(!d.countsAsSuccessfulUse() && !e.countsAsSuccessfulUse(),
              "screenshot-only and failed/degraded records do not inflate successful use");
    run.check(first.translated == 1,
              "translation total counts only explicitly successful translations, not failures or legacy records");
}

// Names that must never ship in the vocabulary: another maker's private application and our own
// code name.
const QStringList neverShipped{QStringLiteral("Vadav"), QStringLiteral("Dovrin")};

void vocabulary(ReliabilityRun& run) {
    const QStringList& words = Vocab::builtIn();
    bool clean = words.contains(QStringLiteral("多图一起贴"));
    for (const QString& name : neverShipped) clean = clean && !words.contains(name);
    run.check(clean, "built-in vocabulary has product words and no private or old names");
}

}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> previewStatsVocab(ReliabilityRun& run) {
    preview(run);
    statistics(run);
    vocabulary(run);
    co_return;
}
}
