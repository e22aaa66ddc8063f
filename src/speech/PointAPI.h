#pragma once
// The two requests to the cloud API host outside the streaming path: the fire-and-forget warm-up that
// keeps the clean-up endpoint awake, and the clean-up of an already transcribed recording.
#include "speech/LocalSpeech.h"
#include "base/Whereabouts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace PointAPI {

// The decoded clean-up reply.
struct Result {
    QString raw, text;
    std::optional<qint64> ms, llmMs;
    std::optional<bool> degraded;
    std::optional<QString> outputLang, outputStatus;
    std::optional<bool> usable;
    // Throws DecodeError for a body that is not an object, lacks a string "raw" or "text", or holds a
    // value of the wrong type.
    static Result decode(const QByteArray& body);
};

struct Failure : std::exception {
    QString reason;
    explicit Failure(QString r) : reason(std::move(r)) {}
    const char* what() const noexcept override { return "cloud clean-up failure"; }
};
struct DecodeError : std::exception {
    const char* what() const noexcept override { return "the clean-up reply does not decode"; }
};
// No reply at all (network down, time-out, refused address).
struct TransportError : std::exception {
    QString message;
    explicit TransportError(QString m) : message(std::move(m)) {}
    const char* what() const noexcept override { return "no reply from the cloud"; }
};

// The token for these requests; absent while a refusal is stored.
std::optional<QString> token();

// Returns at once; sends nothing without a token.
void warm();

// What the clean-up request carries.
struct Request {
    QList<LocalSpeech::Piece> pieces;
    double duration = 0;
    QJsonArray marks;
    std::optional<Whereabouts> place;
    std::optional<QString> outputLanguage;
    QString lang;  // the interface language
    QStringList vocab, personalWords;
};
QJsonObject body(const Request& request);
// round(value × 100) ÷ 100, halves away from zero.
double twoDecimals(double value);
// The rule the reply must meet when an output language was asked for.
bool honours(const Result& result, const QString& outputLanguage);

// Throws Failure ("没有令牌", "服务器 <status>[: error]", "output_language_failed"), TransportError or
// DecodeError.
QCoro::Task<Result> compose(QList<LocalSpeech::Piece> pieces, double duration, QJsonArray marks,
                            std::optional<Whereabouts> place, std::optional<QString> outputLanguage, QUuid operationID);

}  // namespace PointAPI
