#pragma once
// The durable operations the stand-in keeps: one per operation id the application chose, bound to the
// token that started it. A finished operation holds its result under one delivery; claiming hands the
// result out (again and again, the same content), acknowledging marks the delivery done. With a state
// folder every change is written to "operations.json" there, so a restarted service still has them.

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

class CreditOperations {
public:
    struct Operation {
        QString id;     // lower-case UUID
        QString token;  // the bearer token that started it
        QString state = QStringLiteral("held");  // held, awaiting_resolution, succeeded, failed
        QString deliveryId;                      // set once the result exists
        QString deliveryState;                   // ready, claimed, acked
        QJsonObject result;  // raw, text, audio_samples, stop_reason and the output fields
        bool ackRefused = false;  // the scripted failing acknowledgement was given
        bool claimDropped = false;  // the scripted lost claim reply was given
        // What the result is made from, kept so a restarted service can still finish it.
        QJsonObject recording;  // marks, output_lang, names, audio_samples, stop_reason
    };

    static CreditOperations &shared();

    // Loads what an earlier run left in `folder` and keeps every later change there.
    void persistIn(const QString &folder);

    Operation *find(const QString &id);
    // A new operation in state "held"; nothing when the id is taken by another token.
    Operation *begin(const QString &id, const QString &token);
    void setState(Operation &op, const QString &state);
    // Stores the result, makes a delivery for it and marks the operation succeeded.
    void succeed(Operation &op, const QJsonObject &result);
    void save();
    // Where the operation's audio is kept while it records (empty without a state folder).
    QString audioFile(const QString &id) const;
    // Operations a stopped service left unfinished: still recording (their socket went with the
    // service) or waiting for their result.
    QList<QString> unfinished() const;

    // The status reply and the claim reply of an operation.
    static QJsonObject status(const Operation &op);
    static QJsonObject claimBody(const Operation &op);

private:
    QHash<QString, Operation> operations_;
    QString file_;
};
