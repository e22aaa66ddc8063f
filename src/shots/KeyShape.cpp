#include "shots/KeyShape.h"

#include "shots/HexShare.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace KeyShape {
namespace {
enum class Kind { upper, lower, digit, symbol, separator };

Kind kindOf(QChar c) {
    if (c >= 'A' && c <= 'Z') return Kind::upper;
    if (c >= 'a' && c <= 'z') return Kind::lower;
    if (c >= '0' && c <= '9') return Kind::digit;
    return QStringView(u"_-./").contains(c) ? Kind::separator : Kind::symbol;
}
}

double meanRun(QStringView token) {
    int runs = 0, characters = 0, length = 0;
    Kind last = Kind::separator;
    for (QChar c : token) {
        const Kind k = kindOf(c);
        if (k == Kind::separator) {
            last = k;
            continue;
        }
        ++characters;
        // A capital and the small letters after it are one word.
        const bool sameRun = k == last || (last == Kind::upper && k == Kind::lower && length == 1);
        length = sameRun ? length + 1 : 1;
        runs += sameRun ? 0 : 1;
        last = k;
    }
    return runs ? double(characters) / runs : 0.0;
}

bool random(QStringView token, int least, double longest) {
    if (token.size() < least) return false;
    const auto count = [&](auto test) { return std::count_if(token.begin(), token.end(), test); };
    const bool cases = count([](QChar c) { return kindOf(c) == Kind::upper; }) >= 2 && count([](QChar c) { return kindOf(c) == Kind::lower; }) >= 2;
    const bool digitOrSymbol = count([](QChar c) { return kindOf(c) == Kind::digit || QStringView(u"!#$%&*?^~@").contains(c); }) > 0;
    return cases && digitOrSymbol && meanRun(token) < longest;
}

double wordShare(QStringView token, bool spoken) {
    int letters = 0, inWords = 0, run = 0, consonants = 0;
    bool capital = false, unspoken = false;
    const auto end = [&] {
        // A capital heads a word of three small letters; small letters alone need four.
        if ((run >= 4 || (capital && run >= 3)) && !unspoken) inWords += run + (capital ? 1 : 0);
        run = consonants = 0;
        capital = unspoken = false;
    };
    for (QChar c : token) {
        const Kind k = kindOf(c);
        if (k == Kind::lower) {
            ++run;
            consonants = QStringView(u"aeiouy").contains(c) ? 0 : consonants + 1;
            unspoken = unspoken || (spoken && consonants >= 4);
        } else {
            end();
            capital = k == Kind::upper;
        }
        letters += k == Kind::upper || k == Kind::lower || k == Kind::digit;
    }
    end();
    return letters ? double(inWords) / letters : 0.0;
}

double entropy(QStringView token) {
    std::array<int, 128> count{};
    int n = 0;
    for (QChar c : token)
        if (c.unicode() < 128 && c.isLetterOrNumber()) {
            ++count[c.unicode()];
            ++n;
        }
    double bits = 0;
    for (int k : count)
        if (k > 0) bits -= double(k) / n * std::log2(double(k) / n);
    return bits;
}

namespace {
struct Count {
    int upper = 0, lower = 0, digits = 0;
    int all() const { return upper + lower + digits; }
};
Count counted(QStringView piece) {
    Count n;
    for (QChar c : piece) {
        const Kind k = kindOf(c);
        n.upper += k == Kind::upper;
        n.lower += k == Kind::lower;
        n.digits += k == Kind::digit;
    }
    return n;
}

// `piece` with each run of three or more of one character left as one.
QString squeezed(QStringView piece) {
    QString out;
    for (qsizetype i = 0, j = 0; i < piece.size(); i = j) {
        while (j < piece.size() && piece[j] == piece[i]) ++j;
        out += j - i >= 3 ? piece.mid(i, 1) : piece.mid(i, j - i);
    }
    return out;
}

// One piece of a run, between its separators: a generator's letters and digits.
bool shapedPiece(QStringView piece) {
    const Count n = counted(piece);
    if (n.all() < shortestKey || HexShare::hexLike(piece)) return false;
    // Both cases: short runs (a name's runs are as long as its words), few words. A character repeated
    // ("AAAA", zero bytes in base64) counts once: no word repeats a letter so. A piece of 40 or more
    // (a key file's line) may have longer runs: no name in code is that long without a word in it.
    if (n.upper >= 2 && n.lower >= 2 && meanRun(squeezed(piece)) < (n.all() >= 40 ? 3.5 : 3.0) && wordShare(piece) < 0.5) return true;
    // Mostly one case and digits, no separator inside (base32 keys, "AKIA…", a key whose small letters the
    // reader gave as capitals, "KOO3TWDOZRKUUWNBrZggn…"): spread, with high entropy.
    const bool separated = std::any_of(piece.begin(), piece.end(), [](QChar c) { return kindOf(c) == Kind::separator; });
    return n.digits >= 2 && n.upper + n.lower >= 3 && !separated && entropy(piece) >= 3.3 && wordShare(piece, true) < 0.3;
}

// A path or link whose parts between slashes are mostly words: its parts are judged one by one.
bool wordyPath(QStringView run) {
    const auto parts = run.split(u'/');
    if (parts.size() < 3) return false;
    const auto wordy = std::count_if(parts.begin(), parts.end(), [](QStringView p) { return p.size() <= 3 || wordShare(p) >= 0.5; });
    return wordy * 2 >= parts.size();
}

// Shapes that hold no secret however random they look: an integrity hash, a hash or UUID in its usual
// shape, a version, a date, a wallet's or contract's public address ("0x" and 40 hex digits; a private key
// has 64).
bool harmlessShape(QStringView run) {
    static const QRegularExpression shape(QStringLiteral(
        "^(?:sha(?:256|384|512)-|v?\\d+(?:\\.\\d+){1,3}(?![0-9A-Za-z])|\\d{4}-\\d{2}-\\d{2})"));
    const bool address = run.startsWith(u"0x") && run.size() == 42 && HexShare::hexLike(run.mid(2));
    return HexShare::hexLike(run) || HexShare::uuidShaped(run) || shape.match(run).hasMatch() || address;
}
}  // namespace

bool tokenShaped(QStringView run) {
    // A path's words, or base64 whose slashes part random pieces that look like words one by one.
    if (harmlessShape(run) || (wordyPath(run) && !shapedPiece(run.toString().remove(u'/')))) return false;
    if (shapedPiece(run)) return true;
    static const QRegularExpression separators(QStringLiteral("[\\-_.:=~]"));
    const auto pieces = run.split(separators);
    return std::any_of(pieces.begin(), pieces.end(), shapedPiece);
}

QList<std::pair<qsizetype, qsizetype>> shapedParts(QStringView run) {
    QList<std::pair<qsizetype, qsizetype>> out;
    if (!wordyPath(run)) return out;
    qsizetype start = 0;
    for (QStringView part : run.split(u'/')) {
        if (!part.isEmpty() && tokenShaped(part)) out.append({start, part.size()});
        start += part.size() + 1;
    }
    return out;
}
}
