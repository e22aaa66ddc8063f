/*
 * Keeps durable operations in a hash keyed by lower-case id and mirrors the whole hash to one JSON
 * file once a folder is set. begin, setState and succeed save by themselves, while a caller that
 * changes a field through a pointer must call save. Those pointers lead into the hash, so look an
 * operation up again after a begin that may have inserted another. status and claimBody only read
 * an operation and build replies from it.
 */
#include "CreditOperations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUuid>

namespace {
// The keys must match those in fromJson, or a field is lost on restart.
QJsonObject toJson(const CreditOperations::Operation &op)
{
    return {{"id", op.id},
            {"token", op.token},
            {"state", op.state},
            {"delivery_id", op.deliveryId},
            {"delivery_state", op.deliveryState},
            {"result", op.result},
            {"ack_refused", op.ackRefused},
            {"claim_dropped", op.claimDropped},
            {"recording", op.recording}};
}

// Missing keys read as empty or false; a missing state becomes empty rather than the default
// "held".
CreditOperations::Operation fromJson(const QJsonObject &o)
{
    CreditOperations::Operation op;
    op.id = o.value("id").toString();
    op.token = o.value("token").toString();
    op.state = o.value("state").toString();
    op.deliveryId = o.value("delivery_id").toString();
    op.deliveryState = o.value("delivery_state").toString();
    op.result = o.value("result").toObject();
    op.ackRefused = o.value("ack_refused").toBool();
    op.claimDropped = o.value("claim_dropped").toBool();
    op.recording = o.value("recording").toObject();
    return op;
}
} // namespace

CreditOperations &CreditOperations::shared()
{
    static CreditOperations operations;
    return operations;
}

void CreditOperations::persistIn(const QString &folder)
{
    QDir().mkpath(folder);
    // Set before the file is opened, so a first run with nothing to load still saves its later
    // changes.
    file_ = folder + QStringLiteral("/operations.json");
    QFile f(file_);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Content that does not parse as an array yields no entries, and entries without an id are
    // skipped.
    for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).array()) {
        const Operation op = fromJson(v.toObject());
        if (!op.id.isEmpty())
            operations_.insert(op.id, op);
    }
}

void CreditOperations::save()
{
    if (file_.isEmpty())
        return;
    QJsonArray all;
    for (const Operation &op : std::as_const(operations_))
        all.append(toJson(op));
    // QSaveFile writes to a temporary file and replaces the old one on commit, so a service killed
    // halfway leaves the earlier file whole.
    QSaveFile f(file_);
    if (f.open(QIODevice::WriteOnly)) {
        // The file contains bearer tokens, so only its owner may read it.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(QJsonDocument(all).toJson(QJsonDocument::Compact));
        f.commit();
    }
}

QString CreditOperations::audioFile(const QString &id) const
{
    if (file_.isEmpty())
        return {};
    return QFileInfo(file_).path() + QStringLiteral("/") + id.toLower() + QStringLiteral(".pcm");
}

QList<QString> CreditOperations::unfinished() const
{
    // Collects copies of the ids, so the caller can change states while walking the list.
    QList<QString> out;
    for (const Operation &op : operations_)
        if (op.state == QLatin1String("held") || op.state == QLatin1String("awaiting_resolution"))
            out << op.id;
    return out;
}

CreditOperations::Operation *CreditOperations::find(const QString &id)
{
    const auto it = operations_.find(id.toLower());
    return it == operations_.end() ? nullptr : &*it;
}

CreditOperations::Operation *CreditOperations::begin(const QString &id, const QString &token)
{
    const QString key = id.toLower();
    // The same id with the same token returns the existing operation in whatever state it has
    // reached; the caller must check that state.
    if (Operation *old = find(key))
        return old->token == token ? old : nullptr;
    Operation op;
    op.id = key;
    op.token = token;
    operations_.insert(key, op);
    save();
    // Looks the entry up again because the hash holds a copy, not the local op.
    return find(key);
}

void CreditOperations::setState(Operation &op, const QString &state)
{
    op.state = state;
    save();
}

void CreditOperations::succeed(Operation &op, const QJsonObject &result)
{
    // Everything is filled in before the single save, so the file never shows "succeeded" without
    // its delivery. Calling this again would replace the delivery id.
    op.result = result;
    op.state = QStringLiteral("succeeded");
    op.deliveryId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    op.deliveryState = QStringLiteral("ready");
    save();
}

QJsonObject CreditOperations::status(const Operation &op)
{
    QJsonObject out{{"ok", true}, {"operation_id", op.id}, {"state", op.state}};
    if (!op.deliveryId.isEmpty())
        out.insert("delivery", QJsonObject{{"delivery_id", op.deliveryId},
                                           {"state", op.deliveryState},
                                           {"recoverable", true}});
    return out;
}

QJsonObject CreditOperations::claimBody(const Operation &op)
{
    // The digest covers the result itself (QJsonObject keeps its keys sorted), so every hand-out of
    // the same result names the same digest.
    const QByteArray payload = QJsonDocument(op.result).toJson(QJsonDocument::Compact);
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex());
    // The envelope goes into a copy after hashing, so a delivery moving from "ready" to "claimed"
    // leaves the digest unchanged.
    QJsonObject body = op.result;
    body.insert("type", "result");
    body.insert("credit", QJsonObject{{"ok", true},
                                      {"operation_id", op.id},
                                      {"state", "succeeded"},
                                      {"delivery_id", op.deliveryId}});
    body.insert("delivery", QJsonObject{{"delivery_id", op.deliveryId},
                                        {"state", op.deliveryState},
                                        {"payload_sha256", digest},
                                        {"recoverable", true}});
    return body;
}
