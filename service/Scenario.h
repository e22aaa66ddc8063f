#pragma once
// The scripted behaviour a test asks of the stand-in. Chosen at start with --scenario NAME or
// VORNTIDE_CLOUD_SCENARIO, and changeable while running with POST /_control/scenario {"name": NAME}.

#include <QString>
#include <QStringList>

enum class Scenario {
    Normal,       // answers as the real service would
    NoResult,     // the streaming session never sends a result
    Error401,     // the streaming session and compose answer with a 401 token rejection
    BlankText,    // the result's text is blank
    SlowResult,   // the streaming result comes 3 s after the end message, a durable one 10 s
    Health500,    // health answers 500
    HealthNotOk,  // health answers 200 with "ok": false
    UpdateTruncated,  // an update archive stops halfway and the connection closes
    Analytics302,     // the analytics event is redirected to another origin
    Analytics500,     // the analytics event fails
    // Output-language contract: a service without the language capability, and five ways a
    // result can fail to honour the language asked for.
    Legacy,           // no language list; results confirm no language; silence still gives text
    WrongTarget,      // the result names another language than the one asked for
    MissingStatus,    // the result has no output_status
    Unusable,         // the result is marked not usable
    Degraded,         // the result is marked degraded
    ExplicitFailure,  // the result reports output_status "failed"
    StreamingOnly,    // the profile does not offer durable operations: captures use the streaming path
    DropMidStream,    // a durable operation's socket closes after 2 s of audio
    DuplicateResult,  // every event of a durable operation's socket after "ready" is sent twice
    LostClaimReply,   // a claim commits, then its reply is dropped
    AckFails,         // the first acknowledgement of each operation answers 500
    OperationFails,   // durable operations end as failed
};

namespace Scenarios {
// Nullopt-free: unknown names give false and leave `out` alone.
bool parse(const QString &name, Scenario &out);
QString name(Scenario scenario);
QStringList names();
}
