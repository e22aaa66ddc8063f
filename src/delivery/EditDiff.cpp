#include "delivery/EditDiff.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {
bool wordChar(const QString& g) {
    if (g.size() != 1) return false;
    const QChar c = g.front();
    if (c.unicode() >= 128) return false;
    return c.isLetterOrNumber() || QStringLiteral("._-+#@").contains(c);
}

bool digitsOnly(const QString& text) {
    const auto scalars = text.toUcs4();
    return std::all_of(scalars.begin(), scalars.end(), [](char32_t u) { return QChar::isDigit(u); });
}

bool nonAsciiCharacter(const QString& joined) {
    const QStringList chars = EditDiff::characters(joined);
    return chars.size() == 1 && std::any_of(joined.begin(), joined.end(), [](QChar c) { return c.unicode() >= 128; });
}

// White space other than line breaks, from both ends.
QString trimBlanks(const QString& s) {
    auto blank = [](QChar c) { return c.isSpace() && c != '\n' && c != '\r' && c != QChar(0x2028) && c != QChar(0x2029); };
    qsizetype lo = 0, hi = s.size();
    while (lo < hi && blank(s[lo])) ++lo;
    while (hi > lo && blank(s[hi - 1])) --hi;
    return s.mid(lo, hi - lo);
}

QString joined(const QStringList& t, qsizetype lo, qsizetype hi) {
    QString out;
    for (qsizetype i = lo; i < hi; ++i) out += t[i];
    return out;
}

QSet<QString> lowerSet(const QString& s, bool lettersOnly) {
    QSet<QString> out;
    for (const QString& g : EditDiff::characters(s.toLower()))
        if (!lettersOnly || (!g.isEmpty() && g.front().isLetter())) out.insert(g);
    return out;
}
}

namespace EditDiff {

QStringList characters(const QString& text) {
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        out.append(text.mid(start, end - start));
        start = end;
    }
    return out;
}

QStringList tokens(const QString& text) {
    QStringList out;
    QString current;
    for (const QString& g : characters(text)) {
        if (wordChar(g)) {
            current += g;
            continue;
        }
        if (!current.isEmpty()) out.append(current);
        current.clear();
        out.append(g);
    }
    if (!current.isEmpty()) out.append(current);
    return out;
}

Script difference(const QStringList& a, const QStringList& b) {
    const qsizetype n = a.size(), m = b.size(), max = n + m;
    const qsizetype offset = max + 1;
    std::vector<qsizetype> v(size_t(2 * max + 3), 0);
    std::vector<std::vector<qsizetype>> trace;
    qsizetype found = -1;
    for (qsizetype d = 0; d <= max && found < 0; ++d) {
        trace.push_back(v);
        for (qsizetype k = -d; k <= d; k += 2) {
            qsizetype x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                       : v[offset + k - 1] + 1;
            qsizetype y = x - k;
            while (x < n && y < m && a[x] == b[y]) ++x, ++y;
            v[offset + k] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    // Walk the trace back from (n, m), collecting the edits.
    Script s;
    qsizetype x = n, y = m;
    for (qsizetype d = found; d > 0; --d) {
        const auto& pv = trace[size_t(d)];
        const qsizetype k = x - y;
        const bool down = k == -d || (k != d && pv[offset + k - 1] < pv[offset + k + 1]);
        const qsizetype prevK = down ? k + 1 : k - 1;
        const qsizetype prevX = pv[offset + prevK], prevY = prevX - prevK;
        while (x > prevX && y > prevY) --x, --y;
        if (down)
            s.inserted.prepend(prevY);
        else
            s.removed.prepend(prevX);
        x = prevX;
        y = prevY;
    }
    return s;
}

double changedRatio(const QString& pasted, const QString& final) {
    const QStringList a = tokens(pasted);
    if (a.isEmpty()) return 1.0;
    return double(difference(a, tokens(final)).removed.size()) / double(a.size());
}

QList<Fix> fixes(const QString& pasted, const QString& final) {
    const QStringList a = tokens(pasted), b = tokens(final);
    if (a.isEmpty()) return {};
    const Script s = difference(a, b);
    if (double(s.removed.size()) / double(a.size()) > 0.5) return {};
    const QSet<qsizetype> R(s.removed.begin(), s.removed.end()), I(s.inserted.begin(), s.inserted.end());
    QList<Fix> out;
    qsizetype i = 0, j = 0;
    while (true) {
        while (i < a.size() && j < b.size() && !R.contains(i) && !I.contains(j)) ++i, ++j;
        if (i >= a.size() && j >= b.size()) break;
        qsizetype i2 = i, j2 = j;
        while (i2 < a.size() && R.contains(i2)) ++i2;
        while (j2 < b.size() && I.contains(j2)) ++j2;
        if (i2 == i && j2 == j) break;
        if (i2 > i && j2 > j)
            if (auto f = fix(a, i, i2, b, j, j2)) out.append(*f);
        i = i2;
        j = j2;
    }
    return out;
}

std::optional<Fix> fix(const QStringList& a, qsizetype aLo, qsizetype aHi, const QStringList& b, qsizetype bLo,
                       qsizetype bHi) {
    if (nonAsciiCharacter(joined(a, aLo, aHi)) || nonAsciiCharacter(joined(b, bLo, bHi))) {
        // One misheard CJK character says little alone: keep a neighbour on each side.
        const bool left = aLo > 0 && bLo > 0 && letter(a[aLo - 1]);
        const bool right = aHi < a.size() && bHi < b.size() && letter(a[aHi]);
        if (left) --aLo, --bLo;
        if (right) ++aHi, ++bHi;
    }
    const QString wrong = trimBlanks(joined(a, aLo, aHi)), right = trimBlanks(joined(b, bLo, bHi));
    if (!plausible(wrong, right)) return std::nullopt;
    return Fix{wrong, right};
}

bool plausible(const QString& wrong, const QString& right) {
    if (wrong.isEmpty() || right.isEmpty() || wrong == right) return false;
    const qsizetype wn = characters(wrong).size(), rn = characters(right).size();
    if (wn > 16 || rn > 16) return false;
    if (!letter(wrong) || !letter(right)) return false;
    if (digitsOnly(wrong) && digitsOnly(right)) return false;
    if (!word(wrong) || !word(right))
        return qAbs(wn - rn) <= 1 && lowerSet(wrong, false).intersects(lowerSet(right, false));
    return 2 * qMin(wn, rn) >= qMax(wn, rn) && lowerSet(wrong, true).intersects(lowerSet(right, true));
}

bool letter(const QString& text) {
    const auto scalars = text.toUcs4();
    return std::any_of(scalars.begin(), scalars.end(), [](char32_t u) { return QChar::isLetterOrNumber(u); });
}

bool word(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || QStringLiteral(" ._-+#@").contains(c));
    });
}
}
