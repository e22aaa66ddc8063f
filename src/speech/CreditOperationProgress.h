#pragma once
// The state machine of one durable operation as the service reports it over the operation's socket:
// each event is checked against the phase and its own fields, moves the phase on and yields what the
// device must do (stop the capture, show that the result is being made, claim it). A bad event throws
// and changes nothing, so a later good event is judged against the old state.
#include <QJsonObject>
#include <QList>
#include <QUuid>

#include <exception>
#include <optional>

class CreditOperationProgress {
public:
    enum class Stage { available, connecting, recording, processing, saved, needsQuery };
    struct Phase {
        Stage stage = Stage::connecting;
        QUuid delivery;  // with available
        bool operator==(const Phase& o) const {
            return stage == o.stage && (stage != Stage::available || delivery == o.delivery);
        }
    };
    struct Action {
        enum class Kind { showProcessing, claim, query, stopCapture };
        Action(Kind k, qint64 s = 0, QUuid i = {}) : kind(k), seconds(s), id(i) {}
        Kind kind;
        qint64 seconds = 0;  // showProcessing
        QUuid id;            // claim, query
        bool operator==(const Action&) const = default;
    };
    struct Problem : std::exception {
        const char* what() const noexcept override { return "invalidEvent"; }
    };

    explicit CreditOperationProgress(QUuid operation) : operation(operation) {}

    // Throws Problem for an event not allowed now or not well formed.
    QList<Action> receive(const QJsonObject& event);

    QUuid operation;
    Phase phase;
    std::optional<qint64> maxSamples;
    std::optional<qint64> stoppedSamples;
    bool captureStopped = false;
    qint64 waitSeconds = 30;

    // The ten output-language codes the protocol knows.
    static const QStringList& outputLanguages();

private:
    QList<Action> ready(const QJsonObject& event);
    QList<Action> stopped(const QJsonObject& event);
    QList<Action> processing(const QJsonObject& event);
    QList<Action> available(const QJsonObject& event);
    bool in(std::initializer_list<Stage> stages) const;
};
