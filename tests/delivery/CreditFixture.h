/*
 * Builds a complete claim reply that passes validation and gives tests a way to spoil one part of
 * it. edited() makes a fresh reply, lets the caller change it and returns the bytes, and setIn()
 * is how such a change reaches a field of a nested object.
 */
#pragma once
// Claim replies of durable operations, built the way the service writes them, for the result, journal
// and recovery tests.
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <functional>

namespace CreditFixture {
inline QString upper(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

inline QJsonObject reply(const QUuid& op, const QUuid& delivery, const QString& text = QStringLiteral("图上的按钮改成蓝色")) {
    // The delivery id appears twice, in the receipt and in the delivery, and validation checks
    // both places.
    return {{"type", "result"},
            {"raw", "make the button blue"},
            {"text", text},
            {"audio_samples", 240000},
            {"stop_reason", "user_end"},
            {"output_lang", "en"},
            {"output_status", "completed"},
            {"usable", true},
            {"credit", QJsonObject{{"ok", true}, {"operation_id", upper(op)}, {"state", "succeeded"}, {"delivery_id", upper(delivery)}}},
            {"delivery", QJsonObject{{"delivery_id", upper(delivery)},
                                     {"state", "claimed"},
                                     {"payload_sha256", QString(64, 'a')},
                                     {"recoverable", true}}}};
}

// QJsonObject keeps its keys sorted, so equal replies give equal bytes; the journal test compares
// stored payloads this way.
inline QByteArray bytes(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// The reply with one change made by `edit`.
inline QByteArray edited(const QUuid& op, const QUuid& delivery, const std::function<void(QJsonObject&)>& edit) {
    QJsonObject o = reply(op, delivery);
    edit(o);
    return bytes(o);
}

inline void setIn(QJsonObject& o, const char* object, const char* key, const QJsonValue& v) {
    // toObject() returns a copy, so the changed object has to be put back. If it was absent, a new
    // one is made with just this key.
    QJsonObject inner = o.value(QLatin1String(object)).toObject();
    inner.insert(QLatin1String(key), v);
    o.insert(QLatin1String(object), inner);
}
}
