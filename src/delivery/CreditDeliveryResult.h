#pragma once
// The claimed result of a durable cloud operation, as the claim request returns it, with the rules
// that decide whether it belongs to the operation and delivery it was asked for. Also the errors the
// result check, the journal and recovery share.
#include <QByteArray>
#include <QString>
#include <QUuid>

#include <exception>
#include <optional>
#include <stdexcept>

struct CreditJournalProblem : std::exception {
    enum class Kind { invalidResult, identityConflict, storageFailed, pasteNeedsReview, busy };
    Kind kind;
    explicit CreditJournalProblem(Kind k) : kind(k) {}
    const char* what() const noexcept override;
};

// A body that does not decode as the type it must be.
struct CreditDecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A UUID written as 36 characters in either case; nothing for anything else.
std::optional<QUuid> creditUuid(const QString& text);
QString lowerUuid(const QUuid& id);

struct CreditDeliveryResult {
    struct Receipt {
        bool ok = false;
        QUuid operationID;
        QString state;
        QUuid deliveryID;
        bool operator==(const Receipt&) const = default;
    };
    struct Delivery {
        QUuid deliveryID;
        QString state;  // ready, claimed, acked
        QString payloadSHA256;
        bool recoverable = false;
        bool operator==(const Delivery&) const = default;
    };

    QString type, raw, text;
    qint64 audioSamples = 0;
    QString stopReason;
    std::optional<QString> outputLang, outputStatus;
    std::optional<bool> usable;
    Receipt credit;
    Delivery delivery;

    // Throws CreditDecodeError for a missing required key or a value of the wrong type.
    static CreditDeliveryResult decode(const QByteArray& json);
    // Throws CreditJournalProblem(invalidResult) unless the result is this operation's, under this
    // delivery, claimed and complete, and in the expected output language when one is expected.
    void validate(const QUuid& operation, const QUuid& deliveryID,
                  const std::optional<QString>& expectedOutputLanguage) const;
    // Equal apart from "type" and the delivery's state and recoverable flag.
    bool sameContent(const CreditDeliveryResult& other) const;
    bool operator==(const CreditDeliveryResult&) const = default;
};
