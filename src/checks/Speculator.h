#pragma once
// Speculative early clean-up for the live recognition timing check: each time the on-device
// recogniser settles a segment, the text so far and the marks so far go to the clean-up service at
// once; at release, a request whose text and marks match the final ones is used instead of a new one.
// GUI thread only.
#include "capture/Mark.h"
#include "speech/LocalSpeech.h"
#include "speech/PointAPI.h"

#include <QHash>
#include <QJsonArray>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class Speculator {
public:
    static constexpr int maxTries = 6;
    static constexpr int minChars = 5;

    std::function<QList<Mark>()> marks = [] { return QList<Mark>(); };
    std::function<QJsonArray(const QList<Mark>&)> boxes = [](const QList<Mark>&) { return QJsonArray(); };
    std::function<double()> elapsed = [] { return 0.0; };
    std::optional<Whereabouts> place;
    QList<LocalSpeech::Piece> latest;
    bool closed = false;
    // The clean-up request; PointAPI::compose unless a test replaces it.
    std::function<QCoro::Task<PointAPI::Result>(QList<LocalSpeech::Piece>, double, QJsonArray, std::optional<Whereabouts>)>
        compose = [](QList<LocalSpeech::Piece> p, double d, QJsonArray m, std::optional<Whereabouts> w) {
            return PointAPI::compose(std::move(p), d, std::move(m), std::move(w), std::nullopt, QUuid::createUuid());
        };
    // Whether a token is there to send with; the stored token unless a test replaces it.
    std::function<bool()> enabled = [] { return PointAPI::token().has_value(); };

    ~Speculator();

    // Starts at most one early request for `latest` and the marks so far; returns at once.
    void fire();
    // The early answer for exactly these final pieces and marks, or nothing.
    QCoro::Task<std::optional<PointAPI::Result>> result(QList<LocalSpeech::Piece> pieces, QList<Mark> finalMarks);
    // Abandons every request still running (after a miss): their answers are dropped.
    void cancelAll();

    // Normalised text, "|", mark numbers joined by ",".
    static QString key(const QList<LocalSpeech::Piece>& pieces, const QList<Mark>& marks);
    // The text without white space.
    static QString bare(const QString& text);
    // Characters of the pieces, each trimmed.
    static int chars(const QList<LocalSpeech::Piece>& pieces);
    int tries() const { return int(tries_.size()); }

    struct Try;

private:
    QHash<QString, std::shared_ptr<Try>> tries_;
};
