#include "checks/Speculator.h"

#include "platform/MainThread.h"
#include "speech/StreamWake.h"

#include <qcoro/qcorosignal.h>

// One early request: its answer once it came (nothing when it failed), and a signal for waiters.
struct Speculator::Try {
    bool done = false;
    bool cancelled = false;
    std::optional<PointAPI::Result> value;
    StreamWake finished;
};

namespace {
QCoro::Task<void> run(std::shared_ptr<Speculator::Try> attempt, QCoro::Task<PointAPI::Result> request);
}

Speculator::~Speculator() { cancelAll(); }

QString Speculator::key(const QList<LocalSpeech::Piece>& pieces, const QList<Mark>& marks) {
    QString joined;
    for (const auto& p : pieces) joined += p.text;
    QString text;
    for (const QChar c : joined)
        if (!c.isSpace() && !c.isPunct()) text += c;
    QStringList numbers;
    for (const Mark& m : marks) numbers << QString::number(m.number);
    return text.toLower() + '|' + numbers.join(',');
}

QString Speculator::bare(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (!c.isSpace()) out += c;
    return out;
}

int Speculator::chars(const QList<LocalSpeech::Piece>& pieces) {
    int n = 0;
    for (const auto& p : pieces) n += int(p.text.trimmed().size());
    return n;
}

void Speculator::fire() {
    assertMainThread();
    const QList<Mark> now = marks();
    const QString k = key(latest, now);
    if (!enabled() || tries_.contains(k) || tries_.size() >= maxTries || chars(latest) < minChars) return;
    auto attempt = std::make_shared<Try>();
    tries_.insert(k, attempt);
    run(attempt, compose(latest, elapsed(), boxes(now), place));
}

QCoro::Task<std::optional<PointAPI::Result>> Speculator::result(QList<LocalSpeech::Piece> pieces,
                                                                 QList<Mark> finalMarks) {
    const auto attempt = tries_.value(key(pieces, finalMarks));
    if (!attempt) co_return std::nullopt;
    if (!attempt->done) co_await qCoro(&attempt->finished, &StreamWake::changed);
    if (!attempt->value) co_return std::nullopt;
    QString said;
    for (const auto& p : pieces) said += p.text;
    if (bare(attempt->value->raw) != bare(said)) co_return std::nullopt;
    co_return attempt->value;
}

void Speculator::cancelAll() {
    for (const auto& attempt : std::as_const(tries_)) attempt->cancelled = true;
}

namespace {
QCoro::Task<void> run(std::shared_ptr<Speculator::Try> attempt, QCoro::Task<PointAPI::Result> request) {
    try {
        PointAPI::Result r = co_await std::move(request);
        if (!attempt->cancelled) attempt->value = std::move(r);
    } catch (...) {
        // A failed early request is simply not used; the owner makes an ordinary one.
    }
    attempt->done = true;
    emit attempt->finished.changed();
}
}
