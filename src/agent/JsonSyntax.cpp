#include "agent/JsonSyntax.h"

namespace JsonSyntax {
namespace {
struct Reader {
    const unsigned char* at;
    const unsigned char* end;

    bool more() const { return at < end; }
    void skipSpace() {
        while (more() && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
    }
    bool take(char c) {
        if (!more() || *at != static_cast<unsigned char>(c)) return false;
        ++at;
        return true;
    }
    bool word(const char* w) {
        for (; *w; ++w)
            if (!take(*w)) return false;
        return true;
    }
    bool digits() {
        const auto* start = at;
        while (more() && *at >= '0' && *at <= '9') ++at;
        return at > start;
    }
    bool number() {
        take('-');
        if (take('0')) {
            if (more() && *at >= '0' && *at <= '9') return false;
        } else if (!digits()) {
            return false;
        }
        if (take('.') && !digits()) return false;
        if (more() && (*at == 'e' || *at == 'E')) {
            ++at;
            if (!take('+')) take('-');
            if (!digits()) return false;
        }
        return true;
    }
    static bool hex(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    // One UTF-8 sequence past its lead byte (0xC2…0xF4): no overlong forms, no surrogates, nothing past U+10FFFF.
    bool utf8Tail(unsigned char lead) {
        const int count = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        if (lead < 0xC2 || lead > 0xF4 || end - at < count) return false;
        unsigned char low = 0x80, high = 0xBF;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        if (at[0] < low || at[0] > high) return false;
        for (int i = 1; i < count; ++i)
            if (at[i] < 0x80 || at[i] > 0xBF) return false;
        at += count;
        return true;
    }
    bool string() {
        if (!take('"')) return false;
        while (more()) {
            const unsigned char c = *at++;
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!more()) return false;
                const unsigned char e = *at++;
                if (e == 'u') {
                    if (end - at < 4 || !hex(at[0]) || !hex(at[1]) || !hex(at[2]) || !hex(at[3])) return false;
                    at += 4;
                } else if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' && e != 'r' && e != 't') {
                    return false;
                }
            } else if (c >= 0x80 && !utf8Tail(c)) {
                return false;
            }
        }
        return false;
    }
    bool value(int depth) {
        skipSpace();
        if (!more()) return false;
        switch (*at) {
        case '{': return object(depth + 1);
        case '[': return array(depth + 1);
        case '"': return string();
        case 't': return word("true");
        case 'f': return word("false");
        case 'n': return word("null");
        default: return number();
        }
    }
    bool array(int depth) {
        if (depth > maxDepth || !take('[')) return false;
        skipSpace();
        if (take(']')) return true;
        do {
            if (!value(depth)) return false;
            skipSpace();
        } while (take(','));
        return take(']');
    }
    bool object(int depth) {
        if (depth > maxDepth || !take('{')) return false;
        skipSpace();
        if (take('}')) return true;
        do {
            skipSpace();
            if (!string()) return false;
            skipSpace();
            if (!take(':') || !value(depth)) return false;
            skipSpace();
        } while (take(','));
        return take('}');
    }
};
}  // namespace

bool isObject(QByteArrayView text) {
    Reader r{reinterpret_cast<const unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(text.data()) + text.size()};
    r.skipSpace();
    if (!r.more() || *r.at != '{' || !r.object(1)) return false;
    r.skipSpace();
    return !r.more();
}
}
