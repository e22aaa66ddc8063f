#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>

#include <optional>

// The `id` of a JSON-RPC message read in pieces that are not kept: a line too long to take still gets
// an answer for its id, wherever in the line the id stands (hosts often write it last, after the
// arguments). Only the outermost object's own `id` member counts.
class MessageId {
public:
    // A longer id (its JSON text) is not read.
    static constexpr qsizetype maxIdBytes = 256;

    void feed(QByteArrayView bytes);
    // The id once its value was read whole; nothing when the message has none, is no object, or its id
    // is too long.
    std::optional<QJsonValue> id() const;

private:
    enum class Expect { open, key, colon, value, comma, end };
    void top(char c);
    void inValue(char c);
    void valueEnded();

    Expect expect_ = Expect::open;
    bool broken_ = false;
    // The key being read at the top level (only "id" matters, so a few bytes suffice).
    bool inKey_ = false, keyEscape_ = false;
    QByteArray key_;
    // The value being read at the top level: nesting inside it, and whether inside a string.
    bool inVal_ = false, valString_ = false, valEscape_ = false, scalar_ = false;
    int nest_ = 0;
    bool capturing_ = false, found_ = false, tooLong_ = false;
    QByteArray idText_;
};
