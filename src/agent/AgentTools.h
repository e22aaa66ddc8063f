#pragma once
#include "agent/AgentPorts.h"
#include "agent/AgentRecord.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class CallCancel;

// What an agent can do through the bridge: the tool catalogue, the argument rules and the four tools.
// Every call answers a tool result object ({"content": [blocks], "isError": bool}); a failure is a
// result with one text block, never an exception. GUI thread; suspends only while it waits for the
// user, a screen grab or a masking check. Agents read fixed English texts.
namespace AgentTools {
// A picture as it was taken, to become an image block at position `at` of the blocks.
struct Picture {
    qsizetype at = 0;
    QByteArray bytes;
};
struct Result {
    QJsonArray blocks;
    bool isError = false;
    // Made blocks by run(): masked first, at the size they were taken, then scaled to what hosts accept.
    QList<Picture> pictures;
};

AgentPorts& ports();

// The catalogue: duzivo_latest, duzivo_ask_user, duzivo_capture, duzivo_compare, in that order.
const QJsonArray& list();

// Runs one call and gives the serialized result object (empty bytes only when it cannot be written).
// Images leave only through the safe export while masking is on, masked at full size before any
// scaling: text too small to be read in a scaled copy can still be made out by whoever receives it.
// `cancel` fires when the caller has gone: a question it asked is withdrawn.
QCoro::Task<QByteArray> run(QString tool, QJsonObject args, std::shared_ptr<CallCancel> cancel = {});

std::optional<QString> validationError(const QString& tool, const QJsonObject& args);
QJsonArray text(const QString& text);
// An image block hosts accept: bytes that decode as an image, at most 2000 pixels on the longer side
// and 1,000,000 bytes (re-encoded as JPEG, then smaller, when larger). Nothing when they do not decode.
std::optional<QJsonObject> image(const QByteArray& bytes);

QCoro::Task<Result> latest(int count);
QCoro::Task<Result> ask(QString question, int timeoutSeconds, std::shared_ptr<CallCancel> cancel = {});
QCoro::Task<Result> capture(int index, bool marks);
QCoro::Task<Result> compare(int index);

// A fresh grab of the spot's display, masked through the safe export when masking is on; nothing when
// the display is gone or masking fails (never an unmasked image while masking is on).
QCoro::Task<std::optional<AgentGrab>> grab(AgentRecord::Spot spot);
}
