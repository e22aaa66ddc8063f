#include "agent/MessageId.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}

void MessageId::feed(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (broken_ || expect_ == Expect::end) return;
        if (inVal_) inValue(c);
        else top(c);
    }
}

void MessageId::top(char c) {
    if (inKey_) {
        if (keyEscape_) keyEscape_ = false;
        else if (c == '\\') keyEscape_ = true;
        else if (c == '"') {
            inKey_ = false;
            expect_ = Expect::colon;
            return;
        }
        if (key_.size() < 8) key_ += c;
        return;
    }
    if (space(c)) return;
    switch (expect_) {
    case Expect::open:
        if (c == '{') expect_ = Expect::key;
        else broken_ = true;
        return;
    case Expect::key:
        if (c == '"') {
            inKey_ = true;
            key_.clear();
        } else if (c == '}') {
            expect_ = Expect::end;
        } else {
            broken_ = true;
        }
        return;
    case Expect::colon:
        if (c != ':') broken_ = true;
        else expect_ = Expect::value;
        return;
    case Expect::value:
        // The first id wins: a later one would not change what the line was meant to ask.
        capturing_ = key_ == "id" && !found_;
        inVal_ = true;
        valString_ = c == '"';
        scalar_ = c != '"' && c != '{' && c != '[';
        nest_ = (c == '{' || c == '[') ? 1 : 0;
        if (capturing_) idText_ += c;
        return;
    case Expect::comma:
        if (c == ',') expect_ = Expect::key;
        else if (c == '}') expect_ = Expect::end;
        else broken_ = true;
        return;
    case Expect::end:
        return;
    }
}

void MessageId::inValue(char c) {
    if (scalar_) {
        // A number or a literal ends at what follows it, which belongs to the object again.
        if (space(c) || c == ',' || c == '}') {
            valueEnded();
            top(c);
            return;
        }
    } else if (valString_) {
        if (valEscape_) valEscape_ = false;
        else if (c == '\\') valEscape_ = true;
        else if (c == '"') {
            if (nest_ == 0) {
                if (capturing_) idText_ += c;
                valString_ = false;
                return valueEnded();
            }
            valString_ = false;
        }
    } else if (c == '"') {
        valString_ = true;
    } else if (c == '{' || c == '[') {
        ++nest_;
    } else if (c == '}' || c == ']') {
        if (--nest_ == 0) {
            if (capturing_) idText_ += c;
            return valueEnded();
        }
    }
    if (capturing_) {
        if (idText_.size() >= maxIdBytes) {
            capturing_ = false;
            tooLong_ = true;
        } else {
            idText_ += c;
        }
    }
}

void MessageId::valueEnded() {
    inVal_ = valString_ = valEscape_ = scalar_ = false;
    nest_ = 0;
    if (capturing_) found_ = true;
    capturing_ = false;
    expect_ = Expect::comma;
}

std::optional<QJsonValue> MessageId::id() const {
    if (!found_ || tooLong_) return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson("[" + idText_ + "]");
    if (!doc.isArray() || doc.array().size() != 1) return std::nullopt;
    return doc.array().at(0);
}
