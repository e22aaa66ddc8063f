#include "shots/SecretMatch.h"

#include "platform/Cjk.h"
#include "shots/HexShare.h"
#include "shots/KeyShape.h"
#include "shots/RecoveryWords.h"
#include "shots/SecretKinds.h"
#include "shots/StandIn.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace SecretMatch {
using Redactor::Range;
using HexShare::hexLike;

namespace {
bool mixed(QStringView token) {
    bool upper = false, lower = false, digit = false;
    for (QChar c : token) {
        upper |= c >= 'A' && c <= 'Z';
        lower |= c >= 'a' && c <= 'z';
        digit |= c >= '0' && c <= '9';
    }
    return upper && lower && digit;
}


// The mean run of letters or digits from which a token reads as words (a name in code), not a key;
// without a label to vouch for it, a password's runs must be shorter still.
constexpr double wordRun = 3.0, cellRun = 2.75, unlabelledRun = 2.5;

// Characters a key or address is made of, through which a match widens to the left. A label's colon,
// equals sign or quote stops it, so labels stay readable.
bool keyChar(QChar c) {
    if (Cjk::is(c)) return false;
    return c.isLetterOrNumber() || QStringView(u"_-+/.%@~").contains(c);
}
// Anything but a blank or CJK text, through which a match widens to the right.
bool tailChar(QChar c) { return !c.isSpace() && !Cjk::is(c); }

// A piece of a key the reader split off at an imagined blank (or read apart, close beside it): it holds a capital or a digit, or is a letter or two (a piece of small letters alone is a word).
// A capitalised word beside a key joins it too: the reader makes such words of a key's letters.
// A hash, a UUID or a date beside it is a word of its own ("2026-04-09", "2026.04.09", "09.04.2026").
bool date(QStringView v) {
    static const QRegularExpression shape(QStringLiteral(
        "^(?:(?:19|20)\\d\\d([\\-./])[01]\\d\\1[0-3]\\d(?:T[\\d:.]+Z?)?|[0-3]\\d([\\-./])[0-3]\\d\\2(?:19|20)\\d\\d)[,;]?$"));
    return v.size() >= 10 && shape.match(v).hasMatch();
}

bool keyPiece(QStringView v) {
    const bool letters = std::any_of(v.begin(), v.end(), [](QChar c) { return c.isLetter(); });
    if (v.size() >= 8 && ((letters && hexLike(v)) || HexShare::uuidShaped(v))) return false;
    if (date(v)) return false;
    return !v.isEmpty() && (v.size() <= 2 || std::any_of(v.begin(), v.end(), [](QChar c) { return c.isUpper() || c.isDigit(); }));
}

// Where the pieces after `from`, each after one blank, end. A short piece of small letters alone joins
// only when a key's piece follows it ("…GWly7 fgj 1zRujN…"): on its own it is most often a word.
qsizetype joinPieces(const QString& line, qsizetype from) {
    static const QRegularExpression piece(QStringLiteral("\\G [A-Za-z0-9_\\-+/|\\]!#$%&*?^~@]+"));
    const auto smallPiece = [](QStringView v) {
        return v.size() <= 4 && std::all_of(v.begin(), v.end(), [](QChar c) { return c.isLower(); });
    };
    for (auto p = piece.match(line, from); p.hasMatch(); p = piece.match(line, from)) {
        const QStringView v = p.capturedView().mid(1);
        // A date runs on past the piece's characters ("2026.02.10"): the whole word is what counts.
        static const QRegularExpression blank(QStringLiteral("\\s"));
        const QStringView rest = QStringView(line).mid(p.capturedStart() + 1);
        const qsizetype wordEnd = rest.indexOf(blank);
        if (date(wordEnd < 0 ? rest : rest.left(wordEnd))) break;
        if (!keyPiece(v)) {
            const auto next = piece.match(line, p.capturedEnd());
            const QStringView after = next.hasMatch() ? next.capturedView().mid(1) : QStringView();
            if (!smallPiece(v) || !keyPiece(after) || smallPiece(after)) break;
        }
        from = p.capturedEnd();
    }
    return from;
}

// The characters of a key in a stretch, blanks left out.
qsizetype keyLength(QStringView v) {
    return std::count_if(v.begin(), v.end(), [](QChar c) { return !c.isSpace(); });
}

// Runs of 20 or more key characters, neither hash nor UUID, joined with the pieces on either side of
// them (the first may follow a label's = or :); those that come to 32 characters or more, mixed. The
// digits may all lie in the pieces: a run of 25 base64 characters holds none one time in seventy.
QList<Range> splitTokens(const QString& line) {
    static const QRegularExpression run(QStringLiteral("(?<![A-Za-z0-9_\\-+/])[A-Za-z0-9_\\-+/]{20,}"));
    static const QRegularExpression documented(QStringLiteral("^(?:%1)").arg(SecretKinds::prefixedStart()));
    static const QRegularExpression pieceBefore(QStringLiteral("(?<=^|[\\s=:\"'“‘(\\[])[A-Za-z0-9_\\-+/]+ $"));
    QList<Range> out;
    for (auto it = run.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const QStringView v = m.capturedView();
        if (hexLike(v) || HexShare::uuidShaped(v) || KeyShape::meanRun(v) >= wordRun) continue;
        qsizetype start = m.capturedStart();
        // A key begins at its documented prefix: the words before it are none of it.
        const bool prefixed = documented.match(v).hasMatch();
        for (auto p = pieceBefore.match(line.left(start)); !prefixed && p.hasMatch() && keyPiece(p.capturedView().chopped(1));
             p = pieceBefore.match(line.left(start)))
            start = p.capturedStart();
        const qsizetype end = joinPieces(line, m.capturedEnd());
        const QString joined = line.mid(start, end - start).remove(' ');
        if (joined.size() > v.size() && KeyShape::tokenShaped(joined)) out.append({start, end - start});
    }
    return out;
}

// Each match of `e` in `line`, or its `group` when it has one, that `keep` (when given) takes.
void coverMatches(QList<Cover>& out, const QString& line, const QRegularExpression& e, int group = 0,
                  bool (*keep)(QStringView) = nullptr) {
    for (auto it = e.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        if (!keep || keep(m.capturedView(group))) out.append(Cover{{m.capturedStart(group), m.capturedLength(group)}});
    }
}

// Words and a wireless band: a network's name ("Ofiisi-5G", "HomeNet-5G", "Leeds_5GHz").
bool networkName(QStringView v) {
    static const QRegularExpression band(QStringLiteral("(?i)^[A-Za-z]{3,}(?:[-_][A-Za-z]{2,})*[-_](?:2\\.4|5|6)G(?:hz)?$"));
    return band.match(v).hasMatch();
}

// A generated password of 10 characters or more, its runs shorter than `run`, not mostly hex digits, no
// network's name.
bool generated(QStringView v, double run) { return HexShare::of(v) < 70 && KeyShape::random(v, 10, run) && !networkName(v); }

// Letters and two digits or more scattered among them, no run of five letters or four digits, no dot or
// hyphen ("Gyca9ne61fw"): a generated password of one case, not a version, a host, a year or a word with
// a number.
bool scattered(QStringView v) {
    static const QRegularExpression shape(QStringLiteral("^(?=(?:.*\\d){2})(?=(?:.*[A-Za-z]){4})(?!.*[A-Za-z]{5})(?!.*\\d{4})[A-Za-z0-9]+$"));
    return shape.match(v).hasMatch() && KeyShape::meanRun(v) < unlabelledRun;
}

// Each match of `e` that `keep` takes, with the pieces the reader split off after it.
void coverPasswords(QList<Cover>& out, const QString& line, const QRegularExpression& e, bool (*keep)(QStringView)) {
    for (auto it = e.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        if (keep(m.capturedView())) out.append(Cover{{m.capturedStart(), joinPieces(line, m.capturedEnd()) - m.capturedStart()}});
    }
}

// A value after a colon or an equals sign that the reader broke at a blank it imagined ("= ha! JOhusz#J"):
// its pieces together, blanks left out, held to a generated password's shorter runs as the blanks may
// be real.
void splitValues(QList<Cover>& out, const QString& line) {
    static const QRegularExpression first(QStringLiteral("(?<=%1|%1\\s)[^\\s\"',;“”‘’/=]{3,7}(?= )").arg(SecretKinds::labelSeparatorClass()));
    static const QRegularExpression word(QStringLiteral("^[A-Za-z][a-z]*(?:-[A-Z]?[a-z]+)*$"));
    for (auto it = first.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        // A word ("Bearer", "Wi-Fi") or a number ("17]") before a key is no piece of it.
        const QStringView head = m.capturedView();
        if (word.match(head).hasMatch() || std::none_of(head.begin(), head.end(), [](QChar c) { return c.isLetter(); })) continue;
        const qsizetype end = joinPieces(line, m.capturedEnd());
        const QString v = line.mid(m.capturedStart(), end - m.capturedStart()).remove(' ');
        if (end > m.capturedEnd() && !hexLike(v) && KeyShape::random(v, 10, unlabelledRun))
            out.append(Cover{{m.capturedStart(), end - m.capturedStart()}});
    }
}

// A number as the reader gave it holds most of its digits as digits.
bool digitsMostly(QStringView v) {
    const auto digits = std::count_if(v.begin(), v.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    const auto lookAlike = std::count_if(v.begin(), v.end(), [](QChar c) { return c.isLetter() || c == '|'; });
    return digits >= 8 && lookAlike * 4 <= digits;
}

// The loose form of every kind: a documented prefix as the reader gave it, then pieces of key
// characters long enough for the kind's body; the others as their loose expressions give them.
void looseKinds(QList<Cover>& out, const QString& line) {
    struct Loose {
        QRegularExpression e;
        int shortest, most;
        bool prefixed;
        bool number;
        bool onePiece;  // a body of one long piece, no separator
    };
    static const QList<Loose> forms = [] {
        QList<Loose> f;
        for (const SecretKinds::Kind& kind : SecretKinds::kinds()) {
            const QString text = SecretKinds::loose(kind);
            if (text.isEmpty()) continue;
            f.append({QRegularExpression(text), SecretKinds::shortest(kind), kind.most, kind.looseText.isEmpty(),
                      kind.name == u"mobile" || kind.name == u"phone", kind.parts.size() == 1 && kind.parts.first() >= SecretKinds::longBody});
        }
        for (Loose& l : f) l.e.optimize();
        return f;
    }();
    for (const Loose& l : forms) {
        if (!l.prefixed) {
            coverMatches(out, line, l.e, 0, l.number ? digitsMostly : nullptr);
            continue;
        }
        for (auto it = l.e.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            // A number in hex ("0x81302b…") whose 0 and x a misread prefix took ("xoxb-" with its x lost).
            static const QRegularExpression hexNumber(QStringLiteral("\\G0x[0-9A-Fa-f]+(?![0-9A-Za-z])"));
            if (hexNumber.match(line, m.capturedStart()).hasMatch()) continue;
            qsizetype end = joinPieces(line, m.capturedEnd());
            static const QRegularExpression piece(QStringLiteral("\\G [A-Za-z0-9_\\-]+"));
            // A long body of one piece, half its kind's shortest or more, goes on with the pieces the reader
            // parted off, whatever they look like ("rdme_…nrm1 ynpugy 1 p88…"), until it is that long.
            const auto bodyLength = [&] { return keyLength(QStringView(line).mid(m.capturedEnd(1), end - m.capturedEnd(1))); };
            // A date or words after it end it there ("hf_… read 2024-01-01", "… created by admin").
            if (l.onePiece && 2 * bodyLength() >= l.shortest) {
                const qsizetype before = end;
                qsizetype keyEnd = end;
                for (auto p = piece.match(line, end); bodyLength() < l.shortest && p.hasMatch() && !date(p.capturedView().mid(1));
                     p = piece.match(line, end)) {
                    end = joinPieces(line, p.capturedEnd());
                    if (keyPiece(p.capturedView().mid(1)) || end > p.capturedEnd()) keyEnd = end;
                }
                end = std::max(before, keyEnd);
            }
            // A body of known length takes every piece up to it, hex digits too ("dop_v1_c3c4… 9f0c…").
            for (auto p = piece.match(line, end); l.most && p.hasMatch(); p = piece.match(line, end)) {
                if (keyLength(QStringView(line).mid(m.capturedEnd(1), p.capturedEnd() - m.capturedEnd(1))) > l.most) break;
                end = p.capturedEnd();
            }
            const QStringView body = QStringView(line).mid(m.capturedEnd(1), end - m.capturedEnd(1));
            const bool keyLike = std::any_of(body.begin(), body.end(), [](QChar c) { return c.isUpper() || c.isDigit(); });
            if (keyLike && keyLength(body) >= l.shortest) out.append(Cover{{m.capturedStart(), end - m.capturedStart()}});
        }
    }
}

// Whether small letters stand alone between capitals twice or more ("IgJfM"): random letters do, words
// and names in code (camelCase, HTTPServer) do not.
bool scrambledCase(QStringView v) {
    int alone = 0;
    for (qsizetype i = 1; i + 1 < v.size(); ++i) alone += v[i].isLower() && v[i - 1].isUpper() && v[i + 1].isUpper();
    return alone >= 2;
}

// An app password as mail providers hand them out, alone in its cell: four groups of four small letters
// (an l read as I or ! now and then), a group at least with none of `vowels`, as words of prose have.
// Whether one of the groups of `groups` holds none of `vowels`.
bool groupWithoutVowel(QStringView groups, QStringView vowels) {
    const auto pieces = groups.split(u' ');
    return std::any_of(pieces.begin(), pieces.end(), [vowels](QStringView p) {
        return std::none_of(p.begin(), p.end(), [vowels](QChar c) { return vowels.contains(c); });
    });
}

bool appPassword(const QString& cell, QStringView vowels = u"aeiou") {
    static const QRegularExpression groups(QStringLiteral("^%1(?: %1){3}$").arg(appGroup));
    return groups.match(cell).hasMatch() && groupWithoutVowel(cell, vowels);
}

// Holds a letter and a digit, letters of both cases and a symbol, or letters whose case changes at
// random (a digit read as a letter): a value after a label and blanks alone, where a word of prose may
// stand as well.
bool secretLike(QStringView v) {
    bool upper = false, lower = false, digit = false, symbol = false;
    for (QChar c : v) {
        upper |= c.isUpper();
        lower |= c.isLower();
        digit |= c.isDigit();
        symbol |= !c.isLetterOrNumber() && !c.isSpace();
    }
    return v.size() >= 6 && !v.contains(u"://") && (((upper || lower) && digit) || (upper && lower && symbol) || (v.size() >= 10 && scrambledCase(v)));
}

// The first groups of an app password where its row ends, the rest wrapped onto the next.
bool appGroupsAtEnd(const QString& line, qsizetype from, const QString& value) {
    return appPasswordStart(value) && QStringView(line).mid(from).trimmed() == value;
}

// A one-time code or a PIN as the reader gives it: four to ten digits, in one or two groups, whatever
// the reader made of a closing quote after them ("9770°ff"), but no date, time or version.
bool code(const QString& value) {
    static const QRegularExpression digits(QStringLiteral("^[\\[(]?\\d{2,6}(?:[ \\-]?\\d{2,6})?(?![\\d\\-:/]|\\.\\d)"));
    static const QRegularExpression marks(QStringLiteral("[ \\-\\[(]"));
    const QString bare = digits.match(value).captured().remove(marks);
    return bare.size() >= 4 && bare.size() <= 10;
}

// Where a value of hex digits ends that the reader parted at blanks it imagined ("e2a1bdc6…c1le1 fdabd70c…",
// a UUID as "b17ef fbf -093d-…"): each piece of hex digits and hyphens joins while the whole, blanks left
// out, is no longer than a key's 64 and a prefix's few (`longest`).
qsizetype hexPieces(const QString& line, qsizetype from, qsizetype to, qsizetype longest = 72) {
    // A pound or cent sign is an f or a c misread ("152afee52fba9fb478b26£50d"); an O, S, I or l a digit, in a piece
    // that holds one ("SAAEB81B94B40ADBO7B2"); a digit or two a piece of their own ("…958B8 1 6CD331"); a long
    // piece may hold any letter misread ("…926097798L8c28…").
    static const QRegularExpression piece(
        QStringLiteral("\\G (?:[0-9A-Fa-f£¢\\-]{3,}|(?=\\S*\\d)[0-9A-Fa-f£¢OSIl\\-]{3,}|\\d{1,2}|([0-9A-Za-z£¢]{12,}))(?![^\\s\"',;])"));
    const auto hexish = [&](qsizetype end) { return HexShare::of(line.mid(from, end - from).remove(' ').remove('-')) >= 70; };
    if (!hexish(to)) return to;
    for (auto p = piece.match(line, to); p.hasMatch() && keyLength(QStringView(line).mid(from, p.capturedEnd() - from)) <= longest;
         p = piece.match(line, to)) {
        if (p.capturedLength(1) > 0 && HexShare::of(p.capturedView(1)) < 90) break;
        to = p.capturedEnd();
    }
    return to;
}

namespace {
// Each match of `e`'s first group with the pieces of hex digits the reader parted from it, when they come to a
// key's 32 or more; `longest` for an id and its secret.
void coverHex(QList<Cover>& out, const QString& line, const QRegularExpression& e, qsizetype longest = 64) {
    for (auto it = e.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const qsizetype to = hexPieces(line, m.capturedStart(1), m.capturedEnd(1), longest);
        if (keyLength(QStringView(line).mid(m.capturedStart(1), to - m.capturedStart(1))) >= 32)
            out.append(Cover{{m.capturedStart(1), to - m.capturedStart(1)}});
    }
}

// Words with no digit ("da rede Wi-Fi"): after blanks alone they go on from the label, no value.
bool prose(QStringView v) {
    return v.contains(u' ') && std::none_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); });
}

// The value that follows a label from `end` on, when there is one it would cover; `wordsBetween`: a few words
// stood between the label and `end`, so the value must look like a secret.
std::optional<Range> valueAfter(const QString& line, const SecretKinds::Label& label, qsizetype end, bool wordsBetween) {
    // A full-width equals sign comes back as 三 now and then; an arrow ("=>") parts them too.
    // A word or two in brackets may stand between a label and its separator ("API key (staging):"); digits
    // alone in brackets are a phone number's area code.
    // A Korean label may carry its particle ("인증번호는"), a short one its full stop ("Tlf.").
    static const QRegularExpression after(
        QStringLiteral("\\.?(?=\\s)?(?:(?<=[\\x{AC00}-\\x{D7A3}])[은는이가을를의])?(?:\\s*\\((?![\\d\\s]+\\))[^()\\t]{1,30}\\))?([\"'\\])]*)(\\s*)(=>|%1|三)?(\\s*)([\"'`“‘]?)").arg(SecretKinds::labelSeparatorClass()));
    const auto m = after.match(line, end, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    // A field's border after the separator, read as a bar or a dash ("Hasło aplikacji: | hqxt gnlf eous yxpg").
    static const QRegularExpression border(QStringLiteral("\\G[|│—]\\s+"));
    const bool separator = m.capturedLength(3) > 0 || (end > 0 && QStringView(u":：=").contains(line[end - 1]));
    const auto b = separator && m.capturedLength(5) == 0 ? border.match(line, m.capturedEnd()) : QRegularExpressionMatch();
    const qsizetype from = b.hasMatch() ? b.capturedEnd() : m.capturedEnd();
    const QString blanks = m.captured(2) + m.captured(4);
    QString quote = m.captured(5);
    qsizetype to = from;
    // A quote the row never closes is a stray mark (a table's rule read as ‘), not a quoted value.
    const QChar close = quote.isEmpty() ? QChar() : quote == u"“" ? QChar(u'”') : quote == u"‘" ? QChar(u'’') : quote[0];
    if (!quote.isEmpty()) {
        while (to < line.size() && line[to] != close && line[to] != '\t') ++to;
    }
    if (!quote.isEmpty() && (to >= line.size() || line[to] != close) && quote != u"\"" && quote != u"'") {
        quote.clear();
        to = from;
    }
    if (quote.isEmpty() && label.kind == SecretKinds::LabelKind::phone) {
        // A number's groups, its area code in brackets among them ("(8 5) 153 2499").
        static const QRegularExpression groups(QStringLiteral("\\G[+(]?\\d[\\d()\\-.]*(?: [\\d()\\-.]+)*"));
        if (const auto g = groups.match(line, from); g.hasMatch()) to = g.capturedEnd();
    } else if (quote.isEmpty()) {
        while (to < line.size() && tailChar(line[to])) ++to;
        to = joinPieces(line, to);
        // Words joined by dots, the reader's blank after each dot, and digits with a letter or none
        // ("pavlova. shamrock. 220").
        static const QRegularExpression dotted(QStringLiteral("\\G(?: [a-z]{3,}[.,])+ (?=[A-Za-z]?\\d)[A-Za-z0-9]{2,4}(?!\\S)"));
        static const QRegularExpression firstWord(QStringLiteral("^[a-z]{3,}\\.$"));
        if (firstWord.match(QStringView(line).mid(from, to - from)).hasMatch())
            if (const auto d = dotted.match(line, to); d.hasMatch()) to = d.capturedEnd();
        // A key's prefix the reader parted from the rest ("shpca eQaffc7716…").
        static const QRegularExpression rest(QStringLiteral("\\G [A-Za-z0-9_\\-+/]{16,}"));
        if (to - from <= 6)
            if (const auto r = rest.match(line, to); r.hasMatch()) to = r.capturedEnd();
        // An app password's four groups of four letters ("wtyl isuo lkyo vpvm"), or the first of them where
        // the row ends (the rest wrapped onto the next).
        static const QRegularExpression groups(QStringLiteral("\\G(?:(?: %1){3}(?![A-Za-z0-9])|(?: %1){0,2}(?=\\s*$))").arg(appGroup));
        if (to - from == 4)
            if (const auto g = groups.match(line, to); g.hasMatch()) to = g.capturedEnd();
        to = hexPieces(line, from, to);
    }
    // A code is its digits, not the words the reader ran on with ("166252. Mos e").
    static const QRegularExpression digits(QStringLiteral("\\G[\\[(]?\\d{2,6}(?:[ \\-]?\\d{2,6})?[\\])]?[#*]?(?=[.,;!?]*(?:\\s|$))"));
    if (quote.isEmpty() && label.kind == SecretKinds::LabelKind::code)
        if (const auto d = digits.match(line, from); d.hasMatch()) to = std::min(to, d.capturedEnd());
    const QString value = line.mid(from, to - from).trimmed();
    // A command's option named for the secret ("--db-password orange51lantern") takes the next word
    // whatever its shape.
    static const QRegularExpression option(QStringLiteral("(?<!\\S)--[A-Za-z0-9\\-]*$"));
    const bool optionValue = !blanks.isEmpty() && option.match(QStringView(line).left(label.start)).hasMatch() && label.end == end &&
                             !value.startsWith('-');
    const bool separated = m.capturedLength(3) > 0 || !quote.isEmpty() || blanks.contains('\t') || optionValue;
    const bool ok = label.kind == SecretKinds::LabelKind::code    ? code(value)
                    : label.kind == SecretKinds::LabelKind::phone ? phoneLike(value)
                    : wordsBetween                          ? secretLike(value) || appPassword(value) || appGroupsAtEnd(line, from, value)
                    : label.kind == SecretKinds::LabelKind::weak  ? (value.size() >= 8 && mixed(value)) || appPassword(value)
                    : separated || Cjk::is(line[label.start])    ? value.size() >= 4
                                                           : !blanks.isEmpty() && secretLike(value) && !prose(value);
    if (!ok || StandIn::at(line, from) || StandIn::text(value) || SecretKinds::labelEnd(line, from) >= 0) return std::nullopt;
    return Range{from, to - from};
}
}  // namespace

// The value after each label word: after a colon or equals sign (full-width ones too), in quotes, after
// blanks alone, or in the next reading of its row. A stand-in for a value ("••••", "<your token>") is no
// secret; after blanks alone the value must look like one, as words of prose follow label words too. A
// code's label takes a code of digits, a weak label only a value shaped like a key.
void labelledValues(QList<Cover>& out, const QString& line) {
    for (const SecretKinds::Label& label : SecretKinds::labelSpans(line)) {
        qsizetype end = label.end;
        // "Your verification code is 331292", "The PIN for the locker is 7437", "Ihr Einmalcode lautet 234074",
        // "PIN de acceso: 1653"; in Russian the words may lead to the code with no verb ("Код домофона 1627"),
        // and in any language a few words of one sentence ("Kodi juaj i verifikimit është 166252.", "Kod PIN
        // do karty 6574"), where the code is no year, or its cell ("Codi de la caixa de claus\t79008"); a
        // label numbered in brackets ("engangskode (2) 576292"), or a field's border after it ("PIN | tU20O2: 7195").
        // Each way tried in turn, until one leads to a code ("PIN na ofis: 6075": "na" is no verb there). A word
        // between may hold a digit where the reader made Latin letters of another script ("OTP 2agvauusy 504940."), and
        // a field's border may stand after the colon ("PIN камп'ютара: | 238280").
        static const QString numbered = QStringLiteral("\\G(?:\\s*\\(\\d\\))?(?:\\s*[|│](?=\\s))?");
        static const QList<QRegularExpression> ways = {
            QRegularExpression(numbered + QStringLiteral("(?:\\s+[^\\s\\d]+){0,6}?(?:\\s+(?:is|was|now|ist|lautet|est|es|è|é|jest|wynosi|na|nu|er|är|je|on|ir|yra|ce|е|є))+(?=\\s)")),
            QRegularExpression(numbered + QStringLiteral("(?:\\s+[^\\s\\d]+){0,6}?(?<=[^\\s\\d:：])\\s?[:：](?=\\s?(?:[|│]\\s+)?\\d)")),
            QRegularExpression(numbered + QStringLiteral("(?:\\s+[^\\s\\dA-Za-z]+){0,2}(?=\\s+[\\[(]?\\d)")),
            QRegularExpression(numbered + QStringLiteral("(?:\\s+(?=\\S*[^\\W\\d_])\\S*[^\\s\\d.!?]){1,6}?(?=\\s+[\\[(]?(?!(?:19|20)\\d\\d\\b)\\d{4,10}[\\])]?(?:[.,;!?#*]*(?:\\s|$)))")),
            QRegularExpression(numbered + QStringLiteral("(?:\\s+[^\\s\\d]+){1,6}(?:\\s+\\(\\d\\))?(?=\\s*\\t\\s*(?!(?:19|20)\\d\\d\\b)\\d{4,10}[#*]?\\s*(?:\\t|$))"))};
        // A postal code, an error's, a customer's: no secret.
        static const QRegularExpression publicCode(QStringLiteral(
            "(?i)\\G\\s+(?:postal|postale|post|pos|pocztowy|zip|de client|client|error|d'error|de error|erreur|d'erreur|fehler|errore|di errore|"
            "błędu|bledu|ошибки|помилки|virhe|fejl|feil|napake|greške|greske|chyby|hibakód|hiba)(?![\\w'])"));
        if (label.kind == SecretKinds::LabelKind::code && publicCode.match(line, end).hasMatch()) continue;
        std::optional<Range> value;
        if (label.kind == SecretKinds::LabelKind::code) {
            // The rest of a word the label ran into ("PINtokena"), or a case's ending after a dash ("PIN-i").
            while (end < line.size() && line[end].isLetter()) ++end;
            end = SecretKinds::pastCaseEnding(line, end);
            for (const QRegularExpression& way : ways)
                if (const auto m = way.match(line, end); m.hasMatch() && (value = valueAfter(line, label, m.capturedEnd(), false))) break;
        }
        // "Password for root: …", "пароль от вайфая …", "password ko po dati ay …": a few words between a label
        // and a value that looks like a secret, five at most, six before a colon ("Facal-faire sealach airson a'
        // chiad chlàradh a-steach:"); with a colon after them they come first, without one only where
        // nothing else follows the label ("Admin password  Autumnr iver62!" is one value the reader parted).
        static const QRegularExpression words(QStringLiteral("\\G(?:\\s+[^\\s\\d:：=]+){1,6}?(?:\\s?[:：]|(?=\\s+\\S*\\d))"));
        auto w = label.kind == SecretKinds::LabelKind::code ? QRegularExpressionMatch() : words.match(line, end);
        const bool colon = w.hasMatch() && QStringView(u":：").contains(line[w.capturedEnd() - 1]);
        if (w.hasMatch() && !colon && w.capturedView().split(u' ', Qt::SkipEmptyParts).size() > 5) w = QRegularExpressionMatch();
        if (!value && colon) value = valueAfter(line, label, w.capturedEnd(), true);
        if (!value) value = valueAfter(line, label, end, false);
        if (!value && w.hasMatch() && !colon) value = valueAfter(line, label, w.capturedEnd(), true);
        if (value) out.append(Cover{*value});
    }
}

// A session's id rather than a count or an analytics id of numbers ("GA1.2.2498723655.7596615618"): a piece
// of six or more with letters and digits, or of sixteen letters.
bool idLike(QStringView v) {
    static const QRegularExpression piece(QStringLiteral("(?=[A-Za-z_\\-]*\\d)(?=\\d*[A-Za-z])[A-Za-z0-9_\\-]{6,}|[A-Za-z]{16,}"));
    return piece.match(v).hasMatch();
}

// A locale ("ko_KR.UTF-8") or a path of short names ("/home/mina/src/shop-api"): a setting, not a secret.
bool setting(QStringView v) {
    static const QRegularExpression shape(QStringLiteral("^(?:[a-z]{2,3}_[A-Z]{2}(?:\\.[A-Za-z0-9\\-]+)?|~?(?:/[A-Za-z0-9_.\\-]{1,20}){2,}/?)[\"',;]?$"));
    return shape.match(v).hasMatch();
}

// A table's row of headings read as one ("Name\tAccount\tSecret\tChanged"): three cells or more, each a word
// or two of letters beginning with a capital.
bool headingRow(const QString& line) {
    static const QRegularExpression heading(QStringLiteral("^\\s*[A-Z][a-z]*(?: [A-Za-z][a-z]*){0,2}\\s*$"));
    const auto cells = QStringView(line).split(u'\t');
    return cells.size() >= 3 && std::all_of(cells.begin(), cells.end(), [](QStringView c) { return heading.match(c).hasMatch(); });
}

// A stretch that the piece before it, one blank away, makes a UUID of ("13a839c5 -9c6a-4364-…"): an id
// the reader broke, not a secret's tail.
bool uuidPiece(const QString& line, Redactor::Range r) {
    static const QRegularExpression before(QStringLiteral("([A-Za-z0-9]{7,9}) $"));
    const auto m = before.match(line.left(r.start));
    if (!m.hasMatch()) return false;
    static const QRegularExpression marks(QStringLiteral("^[\"']+|[\"',;]+$| "));
    QString joined = m.captured(1) + line.mid(r.start, r.length);
    return HexShare::uuidShaped(joined.remove(marks));
}

// What only stands in for a value, or is no secret however random it reads, whichever rule took it ("xxxx…" as the
// reader mixed its case). A number of one digit over and over ("13800000000") is a number still. What follows
// names and their separators inside the stretch counts alone ("--from-literal=token=| REDACTED]"), but not after
// a key or an address ("s3cret@host/db?retryWrites=true"); a stand-in of words in capitals runs past the stretch
// to the cell's end ("YOUR API_KEY").
bool standsIn(const QString& line, Redactor::Range r) {
    const QString v = line.mid(r.start, r.length).trimmed();
    if (StandIn::shape(line.mid(r.start).section('\t', 0, 0).trimmed())) return true;
    static const QRegularExpression separator(SecretKinds::labelSeparatorClass()), keyLike(QStringLiteral("[0-9@]"));
    if (const qsizetype sep = v.lastIndexOf(separator); sep >= 0 && !v.left(sep).contains(keyLike) && StandIn::shape(v.mid(sep + 1).trimmed()))
        return true;
    return StandIn::shape(v) || (std::none_of(v.begin(), v.end(), [](QChar ch) { return ch.isDigit(); }) && StandIn::text(v)) ||
           uuidPiece(line, r) || setting(v) || publicValue(line, r);
}

namespace {
// How many of `key`'s groups between `separator`s hold a letter past F: a hash's hex digits have none.
int groupsPastHex(QStringView key, QChar separator) {
    int past = 0;
    for (QStringView group : key.split(separator))
        past += std::any_of(group.begin(), group.end(), [](QChar c) { return c.isLetter() && c.toLower() > u'f'; });
    return past;
}
}  // namespace

// Secrets known by where they stand rather than by a label word: a code in a log's "code=", every value
// of a cookie header, the password field of a .pgpass line, a key as a link's user ("//<key>@host", a
// DSN), a code right after a Chinese or Japanese "confirm" or "verify" whose rest the reader garbled.
void byContext(QList<Cover>& out, const QString& line) {
    static const QRegularExpression logCode(QStringLiteral("(?i)(?<![A-Za-z])code\\s?[:=]\\s?(\\d{6,8})(?![\\d.:\\-/])"));
    coverMatches(out, line, logCode, 1);
    static const QRegularExpression cookie(QStringLiteral("(?i)(?<![A-Za-z])(?:set-)?cookie\\s?:"));
    if (const auto header = cookie.match(line); header.hasMatch()) {
        static const QRegularExpression pair(QStringLiteral("[^\\s;=]+ ?= ?([^;\\t]*[^;\\t\\s])"));
        for (auto it = pair.globalMatch(line, header.capturedEnd()); it.hasNext();) {
            const auto m = it.next();
            if (keyLength(m.capturedView(1)) >= 8 && idLike(m.capturedView(1))) out.append(Cover{{m.capturedStart(1), m.capturedLength(1)}});
        }
    }
    // host:port:database:user:password, the reader's blanks beside the colons; no line with a MAC address
    // ("MAC D4:83:11:B3:FD:56 - firmware 2.29.14").
    static const QRegularExpression pgpass(QStringLiteral(
        "^(?!.*(?<![0-9A-Fa-f])[0-9A-Fa-f]{2}(?::[0-9A-Fa-f]{2}){5}(?![0-9A-Fa-f]))\\s*[^:\\s][^:\\t]* ?: ?(?:\\d{2,5}|\\*) ?: ?[^\\s:]+ ?: ?[^\\s:]+ ?: ?((?:[^\\s│|]| (?=[^\\s│|]))+)"));
    coverMatches(out, line, pgpass, 1);
    // A mailbox's line in a phone exchange's voicemail file: box => PIN, owner, address (the reader may lose the
    // arrow: "101 86415, hery.rakoto,t.andriamanana@…", then the address tells it from a row of numbers).
    static const QRegularExpression voicemail(QStringLiteral("^\\s*(?:\\d{1,4}:)?\\d{2,10}\\s*=?>\\s*(\\d{4,8}),\\s?[^,\\s][^,]*,"));
    static const QRegularExpression arrowLost(QStringLiteral("^\\s*(?:\\d{1,4}:)?\\d{2,10}\\s+(\\d{4,8}),\\s?[^,\\s][^,]*,[^,]*@"));
    coverMatches(out, line, voicemail, 1);
    coverMatches(out, line, arrowLost, 1);
    // A dial-up or DSL secrets file's line: "user" * "secret" *, the quotes perhaps read as curly ones.
    static const QRegularExpression pppSecret(
        QStringLiteral("^\\s*[\"“][^\"“”]+[\"”]\\s*\\*\\s*[\"“]([^\"“”\\s]{3,})[\"”]\\s*(?:\\*|\\d|$)"));
    coverMatches(out, line, pppSecret, 1);
    static const QRegularExpression linkUser(QStringLiteral("//([A-Za-z0-9_\\-]+(?: [A-Za-z0-9_\\-]+){0,3}) ?@"));
    coverMatches(out, line, linkUser, 1, [](QStringView v) { return keyLength(v) >= 20 && std::any_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); }); });
    // A code named by a word that ends in one ("Portkod: 19906", "Larmkod garaget: 8031", "Türcode"),
    // a word or two between it and its colon; not a postal, error, exit or status code.
    static const QRegularExpression compoundCode(QStringLiteral(
        "(?i)(?<![\\w\\-])(?!(?:post|zip|error|fehler|fel|exit|status|area|country|land|source|qr|bar)(?:kod|code|kode|koodi|kód))"
        "\\w{3,}(?:kod|code|kode|koodi|kód)(?:\\s+[^\\s:=]{1,20}){0,2}\\s?[:=]\\s?(\\d{2,6}(?:[ \\-]?\\d{2,6})?)(?![\\d\\-:/]|\\.\\d)"));
    coverMatches(out, line, compoundCode, 1, [](QStringView v) { return code(v.toString()); });
    // An element named for a secret ("<password>…</password>", "<gpg.passphrase>"): its text, up to its
    // closing tag. A phone's has shapes of its own.
    static const QRegularExpression element(QStringLiteral("<([\\w.:\\-]+)>([^<\\t]+)</"));
    for (auto it = element.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const auto labels = SecretKinds::labelSpans(m.captured(1));
        const bool secret = std::any_of(labels.begin(), labels.end(), [](const SecretKinds::Label& l) { return l.kind != SecretKinds::LabelKind::phone; });
        const QString value = m.captured(2).trimmed();
        if (secret && !value.isEmpty() && !StandIn::text(value))
            out.append(Cover{{m.capturedStart(2), m.capturedLength(2)}});
    }
    // A key-value store's access rule ("user metrics on >Gunes1549Narin ~* +info"): a word after ">" is a
    // password added, after "<" one removed.
    static const QRegularExpression accessRule(QStringLiteral("(?i)(?<![\\w\\-])user\\s+\\S+\\s+(?:on|off)(?!\\S)"));
    if (const auto rule = accessRule.match(line); rule.hasMatch()) {
        static const QRegularExpression password(QStringLiteral("(?<=\\s)[<>]([^\\s<>\"“”]+)"));
        coverMatches(out, line, password, 1);
    }
    // An app password after a label the reader could not make out ("SMTP Kyra coal: xzqs walt efzf pkgb"):
    // a group with not even a y, as no word of prose has ("Note: this myth will fade").
    static const QRegularExpression afterColon(QStringLiteral("[:：]\\s*(\\S{4}(?: \\S{4}){3})\\s*(?:\\t|$)"));
    coverMatches(out, line, afterColon, 1, [](QStringView v) { return appPassword(v.toString(), u"aeiouy"); });
    // Digits a keypad takes, its # or * after them ("the door opens with 51642*"), whatever the words around.
    static const QRegularExpression keypad(QStringLiteral("(?<![\\w.,:/+#*\\-$€£¥])\\d{4,8}[#*](?=[\\s.,;!?]|$)"));
    coverMatches(out, line, keypad);
    // Six to eight digits right after the word code ("just got a code 068054 - who's logging in?"), unless a
    // postal, error, exit or product code.
    static const QRegularExpression codeWord(QStringLiteral(
        "(?i)(?<![\\w\\-])(?<!postal |post |zip |error |exit |country |area |hs |status |return |source |product |bar)code(?:\\s+(?:is|was))?\\s*[:：]?\\s*(\\d{6,8})(?![\\w.,:/\\-]\\w|\\w)"));
    coverMatches(out, line, codeWord, 1);
    static const QRegularExpression confirmed(QStringLiteral("(?:确认|確認|认证|認証)\\S{0,4}\\s?(\\d{4,8})(?!\\d)"));
    coverMatches(out, line, confirmed, 1);
    // An admin key as an id and its secret in hex joined by a colon ("66f1…:4554…", "§806b875f… : 394810fc…
    // 256c8c0a…"): no hash is written so. A trace's ids go on with more colons ("4bf9…:00f0…:0:1").
    static const QRegularExpression idAndSecret(QStringLiteral("(?<![0-9A-Za-z:])(\\S?[0-9a-f]{15,32} ?: ?[0-9a-f]{8,64})(?![0-9A-Za-z:])"));
    coverHex(out, line, idAndSecret, 100);
    // A router's SNMP community, the name of a line that grants read or write access ("add addresses=… name=…
    // write-access=yes"): the password of its management.
    static const QRegularExpression access(QStringLiteral("(?<![\\w\\-])(?:read|write)-access="));
    if (access.match(line).hasMatch()) {
        static const QRegularExpression name(QStringLiteral("(?<![\\w\\-])name=[\"“]?([^\\s\"“”]+)"));
        coverMatches(out, line, name, 1);
    }
    // Passwords people make, in the order of the alternatives below:
    // - a word or two, digits and a mark ("Violetriver816?", "Summer2022#"), or a dot, underscore or mark and
    //   digits that are no year ("Pepper.4125", "Tiger@7696", not "Release_2024");
    // - a word, digits and a capitalised word, not a name with its bits or version ("kakis66Riga",
    //   "Gunes1549Narin", not "base64Encode");
    // - two capitalised words or more run together and digits that are no year ("SommarFiskebat1089");
    // - two words joined by a dot, dash or underscore, a mark and digits ("Mokki_kissa$25");
    // - a capitalised word and one in capitals, then a digit or more ("DalaTULPAR4");
    // - two words of small letters joined by an underscore and a digit or more ("alma_gunes7");
    // - two words and digits joined by dots, the second capitalised ("ife.Osun.237");
    // - a word in capitals, an underscore, a word and a digit ("MEKONG_champa5");
    // - digits before two capitalised words ("38BuxoroSamarqand");
    // - two words joined by a mark before digits ("Kymyz#alatoo417"; by an @ only before a year:
    //   "sigiriya@lanka2016", not "user@server01");
    // - a word, digits, a capitalised word and a mark ("manas3Kymyz!", "Charminar7Mamidi+", not "int32Value!");
    // - a capitalised word, a word and two digits joined by dashes or dots ("Thenga-kappa-40", not
    //   "node-prod-01", "Nightly-build-123" nor "Release-notes-2024");
    // - two words and a letter with digits joined by dots ("garba.khakhra.q65": no domain ends in a digit; not
    //   a version: "com.example.v10"), the last dot read as a comma and a blank after it ("iolaire.solas, z31");
    // - a word in capitals run into a longer one in small letters before a year ("KETTLEshamrock2006", its
    //   first small l read as a capital I after four capitals or more: "XAMARIibaax1999"; five capitals or
    //   more before a shorter one: "KEATSENmar1996"; not "SQLServer2019", "CSVImport2021").
    // None before a colon ("alice@ubuntu2204:~$"). A dash after a blank may stand before any of them ("Wi-Fi:
    // Leeds-Office-5G -Drizzleharbour20?"), a sentence's full stop after.
    // A name in code with its bits or its version before a capital ("base64Encode", "int32Value").
    static const QString nameInCode = QStringLiteral("(?!(?i:base|sha|u?int|float|utf|ucs|crc|win|arm|amd|ipv|http|oauth|tls|ssl)\\d)");
    static const QRegularExpression made(QStringLiteral(
        "(?<![\\w.@/]|[\\w.@/]-)[A-Z][a-z]{2,}(?:[A-Z]?[a-z]{2,}){0,3}(?:\\d{2,4}[!#$%&*?@^~]|\\s?[._@#$%&*!+](?!(?:19|20)\\d\\d\\b)\\d{3,4}(?![\\w\\-]|\\.\\w))(?!\\w)|"
        "(?<![\\w.@/]|[\\w.@/]-)%1[A-Za-z][a-z]{2,}\\d{2,4}[A-Z][a-z]{2,}(?![\\w\\-]|\\.\\w)|"
        "(?<![\\w.@/]|[\\w.@/]-)[A-Z][a-z]{2,}(?:[A-Z][a-z]{2,}){1,3}(?!(?:19|20)\\d\\d(?!\\d))\\d{3,4}(?![\\w\\-]|\\.\\w)|"
        "(?<![\\w.@/$]|[\\w.@/]-)[A-Za-z][a-z]{2,}[._\\-][a-z]{2,}[!#$%&*?@^~]\\d{2,4}(?![\\w\\-]|\\.\\w)|"
        "(?<![\\w.@/]|[\\w.@/]-)[A-Z][a-z]{2,}[A-Z]{4,}\\d{1,4}(?![\\w\\-]|\\.\\w)|"
        "(?<![\\w.@/$]|[\\w.@/]-)[a-z]{3,}_[a-z]{3,}\\d{1,3}(?![\\w\\-]|\\.\\w)|"
        "(?<![\\w.@/]|[\\w.@/]-)(?:[a-z]{3,}\\.[A-Z][a-z]{2,}\\.\\d{2,4}|[A-Z]{3,}_(?!(?i:sha|md|u?int|utf|base|crc)\\d)[a-z]{3,}\\d{1,3}|\\d{1,3}[A-Z][a-z]{2,}[A-Z][a-z]{2,}|"
        "[A-Za-z][a-z]{2,}[$%#&*][a-z]{3,}\\d{2,4}|[a-z]{3,}@[a-z]{3,}(?:19|20)\\d\\d|"
        "%1[A-Za-z][a-z]{2,}\\d{1,4}[A-Z][a-z]{2,}[!#$%&*?+@^~]|"
        "[A-Z][a-z]{2,}([\\-.])[a-z]{3,}\\1[1-9]\\d|[a-z]{3,}\\.[a-z]{3,}[.,] ?[A-Za-uw-z]\\d{2,3}|"
        "(?:[A-Z]{3,}[a-z]{6,}|[A-Z]{4,}I[a-z]{5,}|[A-Z]{5,}[a-z]{3,})(?:19|20)\\d\\d)(?![\\w\\-@:]|\\.\\w)").arg(nameInCode));
    coverMatches(out, line, made);
    // A key written in groups of four (a TOTP setup key, a recovery key): six groups or more, one blank
    // apart, of one case but for a misread letter, a digit among them and letters past F in two groups
    // at least (a fingerprint's groups of hex digits are public). An application password mixes the
    // cases, letters and digits together in three groups at least ("smmr 22Qy 3r0U Vsp3 OHHe Hh2p"; not "Sent
    // 1024 Recv 2048 Drop 0012 Errs 0003").
    static const QRegularExpression grouped(QStringLiteral("(?<![\\w\\-])[A-Za-z0-9]{4}(?: [A-Za-z0-9]{4}){5,}(?![\\w\\-])"));
    coverMatches(out, line, grouped, 0, [](QStringView v) {
        const auto count = [&](auto is) { return std::count_if(v.begin(), v.end(), is); };
        const qsizetype letters = count([](QChar c) { return c.isLetter(); }), upper = count([](QChar c) { return c.isUpper(); });
        const auto groups = v.split(u' ');
        const auto withDigit = std::count_if(groups.begin(), groups.end(), [](QStringView g) {
            return std::any_of(g.begin(), g.end(), [](QChar c) { return c.isDigit(); });
        });
        const auto mixedGroups = std::count_if(groups.begin(), groups.end(), [](QStringView g) {
            return std::any_of(g.begin(), g.end(), [](QChar c) { return c.isDigit(); }) &&
                   std::any_of(g.begin(), g.end(), [](QChar c) { return c.isLetter(); });
        });
        // With a digit in one group only, a group of letters with no vowel, as no run of words has ("This will
        // make your life easy 2024").
        const bool wordless = std::any_of(groups.begin(), groups.end(), [](QStringView g) {
            return std::all_of(g.begin(), g.end(), [](QChar c) { return c.isLetter(); }) &&
                   std::none_of(g.begin(), g.end(), [](QChar c) { return QStringView(u"aeiouy").contains(c.toLower()); });
        });
        return (withDigit >= 2 || (withDigit == 1 && wordless)) && groupsPastHex(v, u' ') >= 2 &&
               (upper * 10 >= letters * 9 || upper * 10 <= letters || mixedGroups >= 3);
    });
    // A key in five groups or more of capitals and digits joined by dashes (a password manager's secret
    // key, a licence key, a disk's recovery key): letters past F in two groups at least, as a UUID in capitals
    // has none. The reader may part a group at a blank it imagined ("L5F 9").
    static const QRegularExpression dashed(QStringLiteral("(?<![\\w\\-])[A-Z0-9]{2,6}(?:-[A-Z0-9](?: ?[A-Z0-9]){3,5}){4,}(?![\\w\\-])"));
    coverMatches(out, line, dashed, 0, [](QStringView v) {
        return groupsPastHex(v, u'-') >= 2 && std::any_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); }) && keyLength(v) >= 25;
    });
    // An app-specific password as one vendor writes it: four groups of four small letters joined by dashes, two
    // of them with three letters and no vowel in a row ("htiy-yokk-ugmk-evpz"), as a name's words seldom have
    // (one: "node-base-http-sync").
    static const QRegularExpression appDashed(QStringLiteral("(?<![\\w\\-])[a-z]{4}(?:-[a-z]{4}){3}(?![\\w\\-])"));
    coverMatches(out, line, appDashed, 0, [](QStringView v) {
        static const QRegularExpression consonants(QStringLiteral("[b-df-hj-np-tv-xz]{3}"));
        const auto groups = v.split(u'-');
        return std::count_if(groups.begin(), groups.end(), [](QStringView g) { return consonants.match(g).hasMatch(); }) >= 2;
    });
    // Hex digits as long as a key's after a service's name and its mode ("shippo_live_…"): no hash is named so.
    static const QRegularExpression modeHex(
        QStringLiteral("(?<![\\w\\-])[a-z][a-z0-9]{1,15}_(?:live|test|prod|secret|key|token|api)_[0-9a-f]{32,64}(?![0-9A-Za-z])"));
    coverMatches(out, line, modeHex);
    // A user's name, a slash and its password, as people write both in a chat ("admin / Tulpwolk#24", a blank
    // on one side lost: "admin /Spring_9730", with a mark in it, not "cd /Backup2024"): a
    // value of letters and digits, never a version.
    static const QRegularExpression userSlash(
        QStringLiteral("(?<![\\w/.:\\-])[a-z][a-z0-9._\\-]{1,31}(?: / |(?: /|/ )(?=\\S*[^\\sA-Za-z0-9/]))([A-Za-z0-9][^\\s/]{5,39})(?!\\S)"));
    coverMatches(out, line, userSlash, 1, [](QStringView v) {
        static const QRegularExpression version(QStringLiteral("^v?\\d+(?:\\.\\d+)+\\w*$"));
        const auto count = [&](auto is) { return std::count_if(v.begin(), v.end(), is); };
        return count([](QChar c) { return c.isLetter(); }) >= 3 && count([](QChar c) { return c.isDigit(); }) >= 2 &&
               !version.match(v).hasMatch();
    });
}

// Where an address begins whose local part the reader broke at a dot ("inus . ivanova@…", or read its one dot
// as a comma after small letters: "sunniva, joensen@…"): the pieces before the dot are its own, or its first
// letters stay readable.
qsizetype localPartStart(const QString& line, qsizetype start) {
    static const QRegularExpression piece(QStringLiteral("[A-Za-z0-9_%+\\-]+ ?\\. ?$"));
    static const QRegularExpression comma(QStringLiteral("(?<![^\\s])[a-z0-9_%+\\-]+, $"));
    const qsizetype at = line.indexOf(u'@', start);
    if (const auto c = comma.match(line.left(start)); c.hasMatch() && at > start && !QStringView(line).mid(start, at - start).contains(u'.'))
        return c.capturedStart();
    for (auto m = piece.match(line.left(start)); m.hasMatch(); m = piece.match(line.left(start))) {
        start = m.capturedStart();
        while (start > 0 && keyChar(line[start - 1])) --start;
    }
    return start;
}

// Where a long key begins whose first piece the reader parted from it: a piece with a digit or a web
// token's dot at its end, a blank before the rest ("TF9. StansFMF…", a wrapped token's next row).
qsizetype partedStart(const QString& line, qsizetype start, qsizetype end) {
    static const QRegularExpression piece(QStringLiteral("(?<![^\\s\"'=:])[A-Za-z0-9_\\-+/]*(?:\\d[A-Za-z0-9_\\-+/]*\\.?|\\.) $"));
    if (keyLength(QStringView(line).mid(start, end - start)) < 20) return start;
    const auto m = piece.match(line.left(start));
    return m.hasMatch() && keyPiece(m.capturedView().chopped(1)) ? m.capturedStart() : start;
}

QList<Cover> widened(QList<Cover> out, const QString& line) {
    for (Cover& c : out) {
        qsizetype start = c.range.start, end = c.range.start + c.range.length;
        while (start > 0 && keyChar(line[start - 1])) --start;
        // An address's local part goes back over its own pieces only, not over a number before it.
        if (QStringView(line).mid(start, end - start).contains(u'@')) start = localPartStart(line, start);
        else start = partedStart(line, start, end);
        // An element's closing tag is none of its value.
        while (end < line.size() && tailChar(line[end]) && !QStringView(line).mid(end).startsWith(u"</")) ++end;
        // No key ends in an underscore or a dash: a long one goes on after a blank the reader imagined there, a
        // hash's digits too ("CCIPAT_I5Ox…UDMDk0U_ ae4917a4…").
        static const QRegularExpression rest(QStringLiteral("\\G [A-Za-z0-9_\\-]+"));
        const QStringView stretch = QStringView(line).mid(start, end - start);
        if (end > start && QStringView(u"_-").contains(line[end - 1]) && !stretch.contains(u'@') && keyLength(stretch) >= 16)
            if (const auto r = rest.match(line, end); r.hasMatch()) end = r.capturedEnd();
        c.range = {start, end - start};
    }
    return out;
}

bool overlap(Range a, Range b) { return a.start < b.start + b.length && b.start < a.start + a.length; }

// Stretches that overlap are one secret (the rules overlap, and a split key matches piece by piece),
// left to the long-token rule alone only when each of them was.
QList<Cover> merged(QList<Cover> out) {
    std::sort(out.begin(), out.end(), [](const Cover& a, const Cover& b) { return a.range.start < b.range.start; });
    QList<Cover> kept;
    for (const Cover& c : out) {
        if (kept.isEmpty() || !overlap(kept.last().range, c.range)) {
            kept.append(c);
            continue;
        }
        Cover& last = kept.last();
        const qsizetype end = std::max(last.range.start + last.range.length, c.range.start + c.range.length);
        last.range.length = end - last.range.start;
        last.longToken = last.longToken && c.longToken;
    }
    return kept;
}

}

// A publishable key is made to be shipped in a web page ("sb_publishable_…", "pk_live_…", an observability
// service's "pk-lf-…" beside its secret "sk-lf-…"); a sign-in service's integration key names the
// application beside its secret key ("ikey = DIWJ8X6AEYOR5OMC6TQ1"); a device's serial number; a message's id
// stands in angle brackets, its local part a UUID or hex digits ("<b761c16c-…@mail.example>").
bool publicValue(const QString& line, Redactor::Range r) {
    static const QRegularExpression publishable(QStringLiteral("(?i)^[\"'<]?(?:sb_publishable_|pk_live_|pk_test_|pk-lf-)"));
    static const QRegularExpression clientId(QStringLiteral("(?i)client[_ \\-]?id[\"']?\\s*[:=\\t]\\s*[\"']?$"));
    static const QRegularExpression messageId(QStringLiteral("^<?([0-9A-Za-z\\-]{16,})@[^\\s<>]+>$"));
    const QString v = line.mid(r.start, r.length).trimmed();
    if (publishable.match(v).hasMatch() || clientId.match(QStringView(line).left(r.start)).hasMatch()) return true;
    // A device's serial number names the device ("# serial number = HEFV7RO04GS"); a licence key may be
    // labelled so too, in groups or with small letters.
    static const QRegularExpression serial(QStringLiteral(
        "(?i)(?<![a-z])(?:serial(?:[ _\\-]?(?:number|no\\.?|#))?|s/n|seriennummer|num[ée]ro de s[ée]rie|n[úu]mero de serie|numero di serie)[\"']?\\s*[:=\\t]\\s*[\"']?$"));
    static const QRegularExpression device(QStringLiteral("^[\"']?[A-Z0-9]{4,20}(?:-[A-Z0-9]{1,8})?[\"']?$"));
    if (serial.match(QStringView(line).left(r.start)).hasMatch() && device.match(v).hasMatch()) return true;
    static const QRegularExpression integrationKey(QStringLiteral("(?i)(?:ikey|integration[_ ]key)[\"']?\\s*[:=\\t]\\s*[\"']?$"));
    static const QRegularExpression named(QStringLiteral("^DI[0-9A-Z@]{17,19}[\"']?$"));
    if (integrationKey.match(QStringView(line).left(r.start)).hasMatch() && named.match(v).hasMatch()) return true;
    const auto m = messageId.match(v);
    const bool bracketed = v.startsWith(u'<') || (r.start > 0 && line[r.start - 1] == u'<');
    return m.hasMatch() && bracketed && (hexLike(m.capturedView(1)) || HexShare::uuidShaped(m.capturedView(1)));
}

bool appPasswordStart(QStringView groups) {
    static const QRegularExpression shape(QStringLiteral("^%1(?: %1){0,2}$").arg(appGroup));
    return shape.match(groups).hasMatch() && groupWithoutVowel(groups, u"aeiou");
}

// Seven digits or more, most of what is there: a phone number however it is written.
bool phoneLike(QStringView v) {
    const auto digits = std::count_if(v.begin(), v.end(), [](QChar c) { return c.isDigit(); });
    const auto rest = std::count_if(v.begin(), v.end(), [](QChar c) { return !c.isDigit() && !c.isSpace() && !QStringView(u"+-().").contains(c); });
    return digits >= 7 && rest * 4 <= digits;
}

QList<Range> exact(const QString& line, const Redactor::Rules& rules) {
    QList<Range> out;
    for (const QRegularExpression& e : rules.patterns) {
        for (auto it = e.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            out.append({m.capturedStart(), m.capturedLength()});
        }
    }
    for (auto it = rules.labeled.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart(1) >= 0 && !StandIn::at(line, m.capturedStart(1))) out.append({m.capturedStart(1), m.capturedLength(1)});
    }
    return out;
}

QList<Range> longTokens(const QString& line, const Redactor::Rules& rules) {
    QList<Range> out;
    for (auto it = rules.longToken.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        // A sentence's full stop is no part of a key.
        QStringView run = m.capturedView();
        while (run.endsWith(u'.')) run.chop(1);
        if (KeyShape::tokenShaped(run)) out.append({m.capturedStart(), run.size()});
        else
            for (const auto& [start, length] : KeyShape::shapedParts(run)) out.append({m.capturedStart() + start, length});
    }
    return out;
}

// Where each integrity hash lies ("sha512-" and its base64 digest, 88 characters), blanks the reader
// imagined and marks it misread inside it counted as its characters: a digest of a package, no secret,
// however random it looks. So is a key's fingerprint as the secure shell prints it ("SHA256:" and 43).
QList<Range> integrityHashes(const QString& line) {
    static const QRegularExpression prefix(QStringLiteral("(?<![A-Za-z0-9])sha(256|384|512)-|(?<![A-Za-z0-9\\-])SHA256:"));
    QList<Range> out;
    for (auto it = prefix.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const bool fingerprint = m.captured(1).isEmpty();
        const int digest = fingerprint ? 43 : m.captured(1) == u"256" ? 44 : m.captured(1) == u"384" ? 64 : 88;
        qsizetype end = m.capturedEnd();
        for (int seen = 0; end < line.size() && seen < digest && line[end] != ','; ++end)
            seen += !line[end].isSpace();
        // A fingerprint is 43 characters, then its key's comment: a longer run after the name is a key.
        if (fingerprint && end < line.size() && !QStringView(u" \t,)").contains(line[end])) continue;
        out.append({m.capturedStart(), end - m.capturedStart()});
    }
    return out;
}

namespace {
QList<Cover> outside(QList<Cover> covers, const QList<Range>& spans) {
    covers.removeIf([&](const Cover& c) {
        return std::any_of(spans.begin(), spans.end(), [&](const Range& s) {
            return c.range.start >= s.start && c.range.start + c.range.length <= s.start + s.length + 2;
        });
    });
    return covers;
}
}  // namespace

namespace {
// Three groups of three digits after a label that names them an id ("Ваш ID: 440 600 857", "ID партнёра: | 858 772
// 569", a field's border read after the colon): a remote desktop's number, not a phone's, though written alike.
// Not where a code's or phone's label stands between ("Login ID or phone:"), nor a caller's, an Apple or an
// account's id, which a phone number may be.
bool namedId(const QString& line, Redactor::Range r) {
    static const QRegularExpression digits(QStringLiteral("^\\d{3}[ .\\-]\\d{3}[ .\\-]\\d{3}$"));
    static const QRegularExpression idLabel(QStringLiteral(
        "(?i)(?<![\\p{L}\\d\\-])(?:id|ид|ід)((?:\\s+[^\\s\\d:：]+){0,2})\\s?[:：]\\s*(?:[|│{\\[]\\s*)?$"));
    static const QRegularExpression phoneId(QStringLiteral("(?i)(?:caller|apple|account)\\s*$"));
    const QStringView before = QStringView(line).left(r.start);
    const auto m = idLabel.match(before);
    return m.hasMatch() && digits.match(QStringView(line).mid(r.start, r.length)).hasMatch() &&
           !phoneId.match(before.left(m.capturedStart())).hasMatch() && SecretKinds::labelSpans(m.captured(1)).isEmpty();
}

// Hex digits named a transaction's or block's hash right before them ("swap 3.73 ETH tx 0x7acd…", a piece the
// reader parted from it too): public, though a wallet's private key has the same shape. As long as a hash,
// with the piece: a code after "transaction" is none, nor a key after a hash.
bool transactionHash(const QString& line, Redactor::Range r) {
    static const QRegularExpression named(
        QStringLiteral("(?i)(?<![a-z])(?:tx(?:id|n| hash)?|transaction(?: hash)?|block hash|hash)\\s*[:=#]?\\s*([0O]x[0-9A-Za-z]{8,} )?$"));
    const QStringView v = QStringView(line).mid(r.start, r.length).trimmed();
    const auto m = named.match(QStringView(line).left(r.start));
    const qsizetype length = keyLength(m.capturedView(1)) + keyLength(v);
    return m.hasMatch() && HexShare::of(v) >= 70 && length >= 40 && length <= 70;
}

// A wallet's recovery phrase, whole or a row of it: words of its list one after another, twelve or more, or
// four or more numbered, or five or more that are all the row holds with one short word at most (prose
// has many: "you can make this work"); five of them different at least (a test wallet's "test test … junk"
// is public). Prose holds small words the list lacks ("the", "of", "is"), which end a run.
void recoveryPhrase(QList<Cover>& out, const QString& line) {
    static const QRegularExpression word(QStringLiteral("(?:\\b\\d{1,2}[.)]?\\s+)?([a-z]{3,8})\\b"));
    qsizetype first = -1, numbered = 0, last = 0;
    int count = 0, numbers = 0, short_ = 0;
    QSet<QStringView> distinct;
    const auto close = [&] {
        const bool whole = line.left(numbered).trimmed().isEmpty() && line.mid(last).trimmed().isEmpty();
        if ((count >= 12 || numbers >= 4 || (count >= 5 && whole && short_ <= 1)) && distinct.size() >= 5)
            out.append(Cover{{first, last - first}});
        first = -1;
        count = numbers = short_ = 0;
        distinct.clear();
    };
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const bool listed = RecoveryWords::listed(m.capturedView(1));
        const bool joined = first >= 0 && line.mid(last, m.capturedStart() - last).trimmed().isEmpty();
        if (first >= 0 && (!joined || !listed)) close();
        if (!listed) continue;
        if (first < 0) {
            first = m.capturedStart(1);
            numbered = m.capturedStart();
        }
        last = m.capturedEnd(1);
        ++count;
        numbers += m.capturedStart() < m.capturedStart(1);
        short_ += m.capturedLength(1) <= 3;
        distinct.insert(m.capturedView(1));
    }
    if (first >= 0) close();
}
}  // namespace

QList<Cover> covers(const QString& line) {
    // A row of headings holds no value, whatever its words.
    if (!Redactor::rules() || headingRow(line)) return {};
    QList<Cover> out;
    for (Range r : exact(line, *Redactor::rules())) out.append(Cover{r});
    for (Range r : longTokens(line, *Redactor::rules())) out.append(Cover{r, true});
    looseKinds(out, line);
    // An address between angle brackets (a mail header, a commit's author) whose @ the reader took for
    // letters: two dots or more, a domain's ending last, and no link.
    static const QRegularExpression bracketed(QStringLiteral("<(?![^<>]*//)[A-Za-z0-9_%+\\-]+(?:\\. ?[A-Za-z0-9_%+\\-]+)+\\. ?[A-Za-z]{2,6}>"));
    coverMatches(out, line, bracketed);
    // One whose @ it gave as a g or a q, a dot in its name ("olga. Lovelacegcorp.example. test"): a host
    // name of three parts or more after the g, no link.
    static const QRegularExpression misreadAt(QStringLiteral(
        "(?<![/\\w.])[A-Za-z0-9_%+\\-]{1,20}\\. ?[A-Za-z0-9_%+\\-]+[gq][a-z0-9\\-]+(?:\\. ?[a-z0-9\\-]+)+\\. ?[a-z]{2,6}\\b(?![/(])"));
    coverMatches(out, line, misreadAt);
    // After a name for an address ("ORDERS_EMAIL=", "identity="), a value of an address's shape whose @ the
    // reader gave as any letter ("s.hansenafirma.eksempel. dk"): a dot in its first part, three parts after.
    static const QRegularExpression namedAddress(QStringLiteral(
        "(?i)(?:e-?mail|mail|identity|login|user(?:name)?|account|owner|contact|from|to)(?:[_\\-]?(?:address|addr|id))?[\"']?\\s?[:=]\\s?[\"']?"
        "([a-z0-9_%+\\-]+\\. ?[a-z0-9_%+\\-]+(?:\\. ?[a-z0-9\\-]+){1,}\\. ?[a-z]{2,6})(?![\\w/.(])"));
    coverMatches(out, line, namedAddress, 1);
    // The password in a link's user part ("postgres://app:s3cret@db:5432", "redis://:s3cret@cache"), blanks
    // the reader imagined beside its hyphens and underscores too, or after the user's name handed to a
    // command ("curl -u ada:s3cret").
    static const QRegularExpression userPassword(QStringLiteral(
        "(?://[^\\s:/@]*: ?((?:[^\\s@/]| (?=(?:[^\\s@/]+ ){0,3}[^\\s@/]+@)){3,})@|(?:^|\\s)-u\\s?[^\\s:/@]+:([^\\s@/]{3,}))"));
    // A stand-in in angle brackets may have a letter of the @ glued to it ("<password>G@cache").
    for (int group : {1, 2})
        coverMatches(out, line, userPassword, group, [](QStringView v) {
            const qsizetype close = v.startsWith(u'<') ? v.indexOf(u'>') : -1;
            return !v.isEmpty() && !StandIn::text((close > 0 ? v.left(close + 1) : v).toString());
        });
    // The password glued to -p on a MySQL or MariaDB client's command line ("mysql -u shop -ps3cret").
    static const QRegularExpression clientPassword(
        QStringLiteral("\\b(?:mysql|mysqldump|mysqladmin|mariadb|mariadb-dump)\\b.*?\\s-p([^\\s\"']{3,})"));
    coverMatches(out, line, clientPassword, 1, [](QStringView v) { return !StandIn::text(v.toString()); });
    // A password-like value after a colon or an equals sign: the label before it may be one the reader
    // could not make out, as small Chinese labels are. A generated password anywhere else, labelled or
    // not (a form's value column, a table cell), with shorter runs, as no separator vouches for it.
    // Either takes the pieces of itself the reader split off after it.
    static const QRegularExpression value(QStringLiteral("(?<=%1|%1\\s)[^\\s\"',;“”‘’]{8,}").arg(SecretKinds::labelSeparatorClass()));
    // The characters of a generated password.
    static const QString chars = QStringLiteral("A-Za-z0-9!#$%&*?^~@+_\\-");
    static const QRegularExpression word(QStringLiteral("(?<![%1./])[%1]{10,64}(?![%1/]|\\.[A-Za-z0-9])").arg(chars));
    static const QRegularExpression whole(QStringLiteral("^[%1]{10,64}$").arg(chars));
    coverPasswords(out, line, value, [](QStringView v) {
        // A slash makes it a path or a link; an equals sign inside it, a name and its value.
        if (v.contains('/') || v.chopped(std::min<qsizetype>(2, v.size())).contains('=') || networkName(v)) return false;
        if (hexLike(v) || HexShare::uuidShaped(v)) return false;
        return (mixed(v) && std::any_of(v.begin(), v.end(), [](QChar c) { return QStringView(u"!#$%&*?^~").contains(c); })) ||
               KeyShape::random(v, 8, wordRun) || scattered(v);
    });
    splitValues(out, line);
    // Hex digits as long as a key's after a name ending in "key" or "key id" ("DATADOG_APP_KEY=2b20…",
    // "private_key_id": "9529…", its colon read as a question mark: "key? 36576ab1… 152afee5…"): a key, though a
    // hash elsewhere looks the same.
    static const QRegularExpression hexKey(QStringLiteral(
        "(?i)key(?:[_ ]?id)?[\"']?\\s*(?:[:=]|\\?(?= ))\\s*[\"']?([0-9a-f]{8,64})(?![0-9a-z])"));
    coverHex(out, line, hexKey);
    // Hex digits as long as a key's after a label with API in it and a word or two of another language, the
    // colon lost ("Kle API administrate 2¢16893c… 45543dc6… 7649af26…": an id and its secret), or a field's
    // border after it ("Moonraker APL-kaai | e689bb1d…"), a word with a digit the reader made of the label
    // ("Moonraker API 96a, 3505bf40…"), the key in capitals ("Steam Web API 1CB04965…"); a key's id is
    // shorter ("Kle API kontni 000b6630e5e324d724359b7042"), a commit's hash no key, nor a request's, a
    // trace's or a build's id, nor a digest.
    static const QRegularExpression apiHex(
        QStringLiteral("(?<![A-Za-z])AP[IL!](?:[\\-_][^\\s\\d:：=|]{2,20})?(?:\\s+(?!(?i:request|trace|span|id|digest|checksum|hash|etag|commit|build)(?![A-Za-z]))(?![0-9A-Fa-f£¢]+(?!\\S))[^\\s:：=|]{2,20}){0,2}\\s+(?:[|│]\\s+)?(?![0-9A-Fa-f]{40}(?![0-9A-Za-z]))([0-9A-Fa-f£¢]{8,}(?: [0-9A-Fa-f£¢]{3,})*)(?![0-9A-Za-z])"));
    coverHex(out, line, apiHex, 100);
    // Hex digits after "HMAC", a short word the reader made of the rest of its label, or a separator between
    // ("Kiyi ye HMAC  8405454E…" read as one word before it; "HMAC @I@ =763CC7D1…"): the key that signs. Not a
    // signature after its algorithm's name ("HMAC-SHA1=3d44…").
    static const QRegularExpression hmac(
        QStringLiteral("(?<![A-Z])HMAC(?![ _\\-]?(?i:sha|md)[\\-_ ]?\\d)(?:[ _\\-]?(?i:key|secret)|(?: ?[^\\s:：=]{1,3}){0,2})\\s*[:：=]?\\s*(?:[|│]\\s*)?([0-9A-Fa-f]{8,64})(?![0-9A-Za-z])"));
    coverHex(out, line, hmac);
    // Hex digits as long as a key's (32 or 64) on their own, whatever the label (one in a script the reader
    // does not know, "LNbits kamachiq llave"): a key as likely as a hash, so covered, unless the line names a
    // hash or an id, or a file's name follows (a file's digest; its size or a table's border between, or
    // "-" for what a tool read from its input), or it is a piece of a longer hash the reader parted ("HEAD is
    // now at 42ae085d…c101253f 35d9b53c").
    static const QRegularExpression longHex(QStringLiteral("(?<!\\S)[\"'“]?([0-9A-Za-z£¢]{32}|[0-9A-Za-z£¢]{64})[\"'”]?,?(?!\\S)(?!\\s+(?:[|│]\\s+|\\d+\\s+)?(?:\\S*[./]\\S|-(?!\\S)))"));
    static const QRegularExpression hashOrId(QStringLiteral(
        "(?i)(?<![a-z])(?:sha(?:-?\\d+)?(?:sums?)?|md5(?:sums?)?|b2sums?|hash|digest|checksums?|commit|fingerprint|etag|ids?|uuid|guid|trace|span|request|build)(?![a-z])"));
    static const QRegularExpression hexPiece(QStringLiteral("^(?=[A-Fa-f]*\\d)[0-9A-Fa-f]{4,}$"));
    const auto piece = [&](qsizetype from, qsizetype to) { return hexPiece.match(QStringView(line).mid(from, to - from)).hasMatch(); };
    if (!hashOrId.match(line).hasMatch())
        for (auto it = longHex.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            const qsizetype before = m.capturedStart() - 1, after = m.capturedEnd() + 1;
            const qsizetype wordStart = line.lastIndexOf(u' ', before - 1) + 1;
            const qsizetype wordEnd = after < line.size() ? line.indexOf(u' ', after) : -1;
            const bool parted = (before > 0 && line[before] == u' ' && piece(wordStart, before)) ||
                                (after < line.size() && line[after - 1] == u' ' && piece(after, wordEnd < 0 ? line.size() : wordEnd));
            if (HexShare::hexLike(m.capturedView(1)) && !parted) out.append(Cover{{m.capturedStart(1), m.capturedLength(1)}});
        }
    // A 3D printer's LAN access code: eight digits after a label that begins with LAN ("LAN-tagongskoade |
    // 69803065"), or on a row that names the printer's maker (a table of printers).
    static const QRegularExpression lanCode(QStringLiteral("(?<![A-Za-z])LAN(?:[-_ ]\\p{L}+|\\p{Ll}\\p{L}*)\\s*[|:：=]?\\s*(\\d{8})(?![\\d.])"));
    coverMatches(out, line, lanCode, 1);
    static const QRegularExpression printerCode(QStringLiteral("(?<![\\w.\\-])\\d{8}(?![\\w.\\-])"));
    static const QRegularExpression maker(QStringLiteral("(?<![A-Za-z])Bambu Lab(?![A-Za-z])"));
    if (maker.match(line).hasMatch()) coverMatches(out, line, printerCode);
    // A one-time code whose label the reader lost, known by what follows it in a Chinese or Japanese message
    // ("593474，5分钟内有效": valid for five minutes; "719380 です。5分で期限切れ": expires in five minutes).
    static const QRegularExpression validFor(QStringLiteral(
        "(?<![\\w.\\-:/])\\d{4,8}(?=\\s*[,，]\\s*\\d{1,2}\\s*\\S?\\s*分钟|\\D{0,12}?\\d{1,2}\\s*分\\S{0,4}?(?:期限|有效|有効|以内))"));
    coverMatches(out, line, validFor);
    // "API 密钥:" as the Latin model reads it ("API 24:", "API + —:", or the rest lost: "API: | adc83617…"): API, a
    // short word or two the reader made of the label, a separator and a value that looks like one.
    static const QRegularExpression apiLabel(QStringLiteral("(?<![A-Za-z])AP[IL!](?: ?[^\\s:：=]{1,3}){0,2} ?[:：=]\\s*(?:[|│]\\s*)?([^\\s\"',;|]{6,})"));
    for (auto it = apiLabel.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        if (secretLike(m.capturedView(1)) && !StandIn::text(m.captured(1)))
            out.append(Cover{{m.capturedStart(1), hexPieces(line, m.capturedStart(1), m.capturedEnd(1)) - m.capturedStart(1)}});
    }
    // Mostly hex digits, it is a piece of a hash the reader split and gave a stray capital or two. A word alone
    // in its cell (a form's value column) may have longer runs than one among others in a line of code.
    const auto cells = line.split('\t');
    coverPasswords(out, line, word, [](QStringView v) { return generated(v, unlabelledRun); });
    for (qsizetype i = 0, at = 0; i < cells.size(); at += cells[i].size() + 1, ++i) {
        const QString cell = cells[i].trimmed();
        if (!appPassword(cell) && (!whole.match(cell).hasMatch() || !generated(cell, cellRun))) continue;
        const qsizetype start = line.indexOf(cell, at);
        out.append(Cover{{start, cell.size()}});
    }
    labelledValues(out, line);
    byContext(out, line);
    recoveryPhrase(out, line);
    // A long token with blanks the reader imagined and no prefix: a run of 20 or more that is plainly a
    // key, with the pieces beside it, 32 or more in all.
    for (Range r : splitTokens(line)) out.append(Cover{r, true});
    QList<Cover> kept = merged(widened(out, line));
    kept.removeIf([&](const Cover& c) { return standsIn(line, c.range) || namedId(line, c.range) || transactionHash(line, c.range); });
    return outside(kept, integrityHashes(line));
}

}
