#include "shots/StandIn.h"

#include "platform/Cjk.h"
#include "shots/GroundInk.h"
#include "shots/MaskBoxes.h"
#include "shots/ReaderConfusions.h"
#include "shots/SecretKinds.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace StandIn {
using namespace GroundInk;

bool shape(const QString& value) {
    // Only what is plainly no secret. Mask glyphs, one of them misread at most ("******¥*"); words without
    // a digit: in angle brackets, the closing one perhaps past the end of a reading ("<your k", "<your"),
    // the opening one perhaps read as an s ("syour key>"); a name in capitals for what belongs there
    // ("YOUR_API_KEY", after a key's prefix: "fc-YOUR_API_KEY"), or a variable standing for it ("${DB_PASSWORD}",
    // "${env.PASS}", its brace misread: "$4 D_API_KEY}", "${HONEYCOMB_API_KEY3"; "{{ token }}"); a key's prefix
    // and mask glyphs ("glsa_****", "secret_xxxxxxxx", its first letter perhaps read as a digit: "3Kab-XXXX"); a
    // number of zeros ("+00 000 000 000", its quote perhaps read as a digit: "4+00 000 000 000"); a key's
    // prefix and dots ("sk-proj-..."), or alone when short ("ico-", "Live_", "ory_pat_"), or with mask glyphs as the reader
    // gave them ("re_+++", "live_----"); a word for hidden in round brackets ("(hidden)", "(skryto)"), or words
    // that say where it is kept ("(stored in keyring)", not a passphrase: "(tiger lamp ocean)"); an address for
    // anyone ("user@example.com", its @ perhaps read twice: "userg@", a label's colon after it); a word that
    // says the value is not shown or is a setting ("no-check", "false"). A digit makes a value of it
    // ("<Summer2024>"), a default password ("changeme") is a password still, and so is one word
    // ("(Sonnenschein)", "Sonnenschein-").
    static const QRegularExpression shape(QStringLiteral(
        "^[\"'(\\[\\-]*(?:[•●·∙*xX.#]{2,}[^\\sA-Za-z0-9]?[•●·∙*xX.#]+(?:[-_ ][•●·∙*xX.#]{3,})*|<[^<>0-9]*>|<[A-Za-z]+(?: [A-Za-z]+)*|"
        "s[a-z]+(?:[ _\\-][a-z]+)*>|(?:[A-Za-z]{1,12}[\\-_])?[A-Z]+(?:_[A-Z]+)+|\\$\\{[A-Za-z_][A-Za-z0-9_.]*\\}|\\$\\{[A-Z_][A-Z0-9_]*[3\\])]?|\\$\\S? ?[A-Z_][A-Z0-9_]*\\}|"
        "\\{\\{ ?[A-Za-z_.]+ ?\\}\\}|[A-Za-z0-9]{2,12}(?:[\\-_][A-Za-z0-9]{1,6})*[\\-_][•●·∙*xX]{4,}|\\d?\\+?0+(?:[ \\-.]0+)+|[A-Za-z]+(?:[\\-_][A-Za-z]+)*[\\-_]?(?:\\.{3}|…)|"
        "[A-Za-z][a-z]{0,5}(?:[\\-_][a-z]{1,5})?[\\-_]|[A-Za-z]{1,12}(?:[\\-_—]+[A-Za-z]{1,12})*[\\-_—] ?[•●·∙*.+\\-:~…]+|"
        "\\((?=[^)]*\\b(?i:stored|saved|kept|see|in|keyring|keychain|vault|manager|env|environment|file|not|unset|unchanged|same|empty|encrypted)\\b)\\p{L}+(?: \\p{L}+)+\\)|\\((?i:hidden|redacted|masked|not set|not shown|none|skryto|skrytý|yashirin|yashirilgan|nascosto|oculto|oculta|caché|masqué|"
        "versteckt|verborgen|ukryte|ukryty|скрыто|скрыт|приховано|gizli|dold|skjult|piilotettu|rejtett|ascuns|tersembunyi|隐藏|非表示)\\)|"
        "(?i:user|username|name|you|your[._\\-]?(?:name|email)|email|someone|foo)[gGqQ]?@[A-Za-z0-9\\-]+(?: ?\\. ?[A-Za-z0-9\\-]+)+:?|(?i:hidden|redacted|masked|none|null|undefined|no-check|disabled|true|false)\\??|已隐藏|隐藏|未设置)"
        "[\"')\\],;]*$"));
    if (shape.match(value).hasMatch()) return true;
    // A name in capitals however its brackets and underscores were read ("S{DB_PASSWORD}", "${fDB_PASSWORD]",
    // "YOUR API_KEY", "| REDACTED]", "S{API TOKEN}"): no digit, and but for a misread bracket no small letter;
    // words apart only in a variable's braces or with an underscore.
    static const QRegularExpression marks(QStringLiteral("[^A-Za-z0-9_ ]"));
    const QString name = QString(value).remove(marks).trimmed();
    static const QRegularExpression capitals(QStringLiteral("^[A-Za-z]?[A-Z]+(?:[_ ]+[A-Z]+)+$|^(?i:redacted|hidden|masked)$"));
    const bool braces = value.contains('{') && value.contains('}');
    return (name.contains('_') || !name.contains(' ') || braces) && capitals.match(name).hasMatch();
}

bool text(const QString& value) {
    if (shape(value)) return true;
    // Mask glyphs the reader took for one letter over and over ("RKKKKEKK" or "2K KK OK KK" for
    // "********", "HXXX-XXXX-AXKK" for "xxxx-xxxx-xxxx": a small x comes back as a k too), or for two
    // letters in turn ("keke" for "******"): no key is made so. Blanks and separators between groups
    // do not count.
    std::array<int, 128> count{};
    int glyphs = 0, letters = 0;
    for (QChar c : value) {
        if (c.isSpace() || (glyphs > 0 && ReaderConfusions::separator(c))) continue;
        ++glyphs;
        if (c.unicode() >= 128) continue;
        const QChar lower = c.toLower();
        ++count[lower == 'k' ? 'x' : lower.unicode()];
        letters += c.isLetter();
    }
    // Digits do not count: a code may repeat one ("333703").
    int most = 0;
    for (char c = 'a'; c <= 'z'; ++c) most = std::max(most, count[c]);
    const auto distinct = std::count_if(count.begin(), count.end(), [](int n) { return n > 0; });
    return (glyphs >= 6 && most * 10 >= glyphs * 6) || (letters == glyphs && glyphs >= 4 && distinct <= 2);
}

bool at(const QString& line, qsizetype from) {
    // A mark before the bracket is a separator misread (";<your key>"); an s before words and a closing
    // bracket is the opening one misread ("syour key>").
    if (line.at(from) == covered) return true;
    if (from + 1 < line.size() && !line[from].isLetterOrNumber() && !line[from].isSpace() && line[from + 1] == '<') ++from;
    // A cell ends at a tab, or where letters a box covered were left out (two blanks or more).
    static const QRegularExpression edge(QStringLiteral("\t|\\s{2,}|\\s+$"));
    const qsizetype end = line.indexOf(edge, from), cellEnd = end < 0 ? line.size() : end;
    const qsizetype close = line.indexOf('>', from), bracketEnd = close >= 0 && close < cellEnd ? close + 1 : -1;
    if (line.at(from) == '<') return text(line.mid(from, (bracketEnd > 0 ? bracketEnd : cellEnd) - from));
    if (line.at(from) == 's' && bracketEnd > 0 && text(line.mid(from, bracketEnd - from))) return true;
    const qsizetype round = line.indexOf(')', from);
    if (line.at(from) == '(' && round > 0 && round < cellEnd && text(line.mid(from, round + 1 - from))) return true;
    qsizetype to = from;
    while (to < line.size() && !line[to].isSpace()) ++to;
    const QString word = line.mid(from, to - from);
    // A key's prefix and mask glyphs, the underscore between them read as a blank ("shpat xxxxxxxx"), a
    // small x perhaps as a k ("secret xxXxXxKXXXXKX").
    static const QRegularExpression glyphs(QStringLiteral("\\G [•●·∙*xXkK]{4,}(?=\\s|$)"));
    if (const auto g = glyphs.match(line, to); g.hasMatch() && text(word + '_' + g.captured().mid(1))) return true;
    return text(word);
}

// The Latin model makes letters of Chinese characters or mask glyphs ("token: 未设置" read as
// "token: AIRE"); the Chinese one does not.
bool readElsewhere(const QRect& box, const QList<TextRecognizer::BoxedLine>& lines) {
    for (const TextRecognizer::BoxedLine& l : lines) {
        const MaskBoxes::Under u = MaskBoxes::under(l, box);
        QString there;
        for (qsizetype i : u.at) there += l.text[i];
        const QRect& seen = u.seen;
        while (!there.isEmpty() && (there.front().isSpace() || SecretKinds::labelSeparator(there.front()))) there.remove(0, 1);
        // Only glyphs the Latin model cannot read, or words in angle brackets ("syour-token-here>" read
        // again as "<your -token-here>"): an address in angle brackets has the shape of "<your key>" too. An
        // address for anyone read so ("Usere@exampLe.com" where the other reading has "user@example.com").
        static const QRegularExpression wordsInAngles(QStringLiteral("^<[A-Za-z]+(?:[ _\\-]+[A-Za-z]+)*>$"));
        const bool unreadable = std::any_of(there.begin(), there.end(), [](QChar c) { return Cjk::is(c) || QStringView(u"•●·∙*").contains(c); });
        const QString value = there.trimmed();
        if ((unreadable || wordsInAngles.match(value).hasMatch() || (value.contains('@') && !value.startsWith('<'))) && seen.width() * 2 >= box.width() && shape(value))
            return true;
    }
    return false;
}

namespace {
// A glyph: the ink between two blank columns.
struct Glyph {
    QRect box;
    QList<bool> ink;  // row by row
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < box.width() && y < box.height() && ink[y * box.width() + x]; }
};

QList<Glyph> glyphsIn(const QImage& gray, const QRect& area) {
    const int ground = groundOf(gray, area);
    QList<Glyph> out;
    for (int x = area.left(); x <= area.right(); ++x) {
        if (!inked(gray, x, area.top(), area.bottom(), ground)) continue;
        int right = x;
        while (right < area.right() && inked(gray, right + 1, area.top(), area.bottom(), ground)) ++right;
        int top = area.bottom(), bottom = area.top();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int c = x; c <= right; ++c)
                if (ink(gray.constScanLine(y)[c], ground)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        Glyph g{QRect(QPoint(x, top), QPoint(right, bottom)), {}};
        for (int y = top; y <= bottom; ++y)
            for (int c = x; c <= right; ++c) g.ink.append(ink(gray.constScanLine(y)[c], ground));
        out.append(g);
        x = right;
    }
    return out;
}

// Two glyphs of one shape: sizes and rows within a pixel, and most of their ink in common at the best
// of three shifts (the same glyph drawn at another fraction of a pixel). Small glyphs lose much of
// their shape to a fraction of a pixel; a tall one keeps it, and a font's digits, all of one size, share
// two thirds of their ink ("6", "3" and "8"). Mask glyphs are round or square, none tall and narrow.
bool alike(const Glyph& a, const Glyph& b) {
    if (std::abs(a.box.width() - b.box.width()) > 1 || std::abs(a.box.height() - b.box.height()) > 1 ||
        std::abs(a.box.top() - b.box.top()) > 1)
        return false;
    const int w = std::max(a.box.width(), b.box.width()), h = std::max(a.box.height(), b.box.height());
    const bool letterShaped = h >= 12 && h * 10 >= w * 13;
    for (int dx = -1; dx <= 1; ++dx) {
        int both = 0, either = 0;
        for (int y = 0; y < h; ++y)
            for (int x = std::min(0, dx); x < w + std::max(0, dx); ++x) {
                const bool p = a.at(x, y), q = b.at(x - dx, y);
                both += p && q;
                either += p || q;
            }
        if (either > 0 && both * 10 >= either * (letterShaped ? 8 : 6)) return true;
    }
    return false;
}
}  // namespace

namespace {
// The first band of rows of `area` between rows with no ink, taller than the tips of the row above's
// glyphs: a box taller than its line reaches into the row below, whose glyphs would join the line's own.
QRect firstBand(const QImage& gray, const QRect& area) {
    const int ground = groundOf(gray, area);
    const auto inkedRow = [&](int y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            if (ink(row[x], ground)) return true;
        return false;
    };
    for (int y = area.top(); y <= area.bottom();) {
        int bottom = y;
        while (bottom <= area.bottom() && inkedRow(bottom)) ++bottom;
        const QRect band = QRect(area.left(), y, area.width(), bottom - y).adjusted(0, -1, 0, 1) & area;
        if (bottom > y && band.height() >= 5) return band;
        y = bottom + 1;
    }
    return area;
}
}  // namespace

bool drawn(const QImage& gray, const QRect& box) {
    QRect area = box.adjusted(-1, -1, 1, 1) & gray.rect();
    if (area.width() < 8 || area.height() < 3) return false;
    area = firstBand(gray, area);
    QList<Glyph> glyphs = glyphsIn(gray, area);
    // A glyph the box cuts at its side is not whole; a short one between the others is a separator
    // (••••-••••).
    glyphs.removeIf([&](const Glyph& g) { return g.box.left() == area.left() || g.box.right() == area.right(); });
    int tallest = 0;
    for (const Glyph& g : glyphs) tallest = std::max(tallest, g.box.height());
    glyphs.removeIf([&](const Glyph& g) { return g.box.height() * 2 <= tallest; });
    // A quote or bracket on either side of the mask ("••••••••", its strokes apart) is no glyph of it.
    for (int side = 0; side < 2 && glyphs.size() >= 5 && !alike(glyphs.first(), glyphs[1]); ++side) glyphs.removeFirst();
    for (int side = 0; side < 2 && glyphs.size() >= 5 && !alike(glyphs.last(), glyphs[glyphs.size() - 2]); ++side) glyphs.removeLast();
    if (glyphs.size() < 4) return false;
    return std::all_of(glyphs.begin() + 1, glyphs.end(), [&](const Glyph& g) { return alike(glyphs.front(), g); });
}

}
