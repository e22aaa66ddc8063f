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

namespace {
// The longest common subsequence lengths of a[aLo, aHi) with each prefix of b[bLo, bHi) (forward) or
// each suffix (backward), one row at a time.
std::vector<qsizetype> lcsRow(const QStringList& a, qsizetype aLo, qsizetype aHi, const QStringList& b, qsizetype bLo,
                              qsizetype bHi, bool backward) {
    const qsizetype m = bHi - bLo;
    std::vector<qsizetype> row(size_t(m + 1), 0), next(size_t(m + 1), 0);
    for (qsizetype i = 0; i < aHi - aLo; ++i) {
        const QString& t = backward ? a[aHi - 1 - i] : a[aLo + i];
        for (qsizetype j = 1; j <= m; ++j) {
            const QString& u = backward ? b[bHi - j] : b[bLo + j - 1];
            next[size_t(j)] = t == u ? row[size_t(j - 1)] + 1 : std::max(row[size_t(j)], next[size_t(j - 1)]);
        }
        std::swap(row, next);
    }
    return row;
}

// Hirschberg's split: the script of a[aLo, aHi) against b[bLo, bHi), appended in order.
void align(const QStringList& a, qsizetype aLo, qsizetype aHi, const QStringList& b, qsizetype bLo, qsizetype bHi,
           EditDiff::Script& s) {
    while (aLo < aHi && bLo < bHi && a[aLo] == b[bLo]) ++aLo, ++bLo;
    qsizetype aEnd = aHi, bEnd = bHi;
    while (aEnd > aLo && bEnd > bLo && a[aEnd - 1] == b[bEnd - 1]) --aEnd, --bEnd;
    if (aLo == aEnd || bLo == bEnd) {
        for (qsizetype i = aLo; i < aEnd; ++i) s.removed.append(i);
        for (qsizetype j = bLo; j < bEnd; ++j) s.inserted.append(j);
        return;
    }
    if (aEnd - aLo == 1) {
        qsizetype kept = -1;
        for (qsizetype j = bLo; j < bEnd && kept < 0; ++j)
            if (a[aLo] == b[j]) kept = j;
        if (kept < 0) s.removed.append(aLo);
        for (qsizetype j = bLo; j < bEnd; ++j)
            if (j != kept) s.inserted.append(j);
        return;
    }
    const qsizetype mid = aLo + (aEnd - aLo) / 2;
    const auto left = lcsRow(a, aLo, mid, b, bLo, bEnd, false), right = lcsRow(a, mid, aEnd, b, bLo, bEnd, true);
    const qsizetype m = bEnd - bLo;
    qsizetype split = 0, best = -1;
    for (qsizetype j = 0; j <= m; ++j) {
        const qsizetype both = left[size_t(j)] + right[size_t(m - j)];
        if (both > best) best = both, split = j;
    }
    align(a, aLo, mid, b, bLo, bLo + split, s);
    align(a, mid, aEnd, b, bLo + split, bEnd, s);
}
}

Script difference(const QStringList& a, const QStringList& b) {
    Script s;
    align(a, 0, a.size(), b, 0, b.size(), s);
    return s;
}

namespace {
constexpr int pieces = 8;

// Where each piece of the pasted text would put its start in `final`, as (start, piece) pairs sorted
// by start. A piece found more than `common` times says nothing about the place and is left out.
QList<std::pair<qsizetype, int>> votes(const QString& pasted, const QString& final) {
    constexpr int common = 64;
    const qsizetype n = pasted.size();
    // A third of a short text, so that a word corrected in its middle leaves whole pieces on both sides.
    const qsizetype piece = std::clamp<qsizetype>(n / 3, std::min<qsizetype>(n, 4), 12);
    QList<std::pair<qsizetype, int>> out;
    for (int i = 0; i < pieces && piece > 0; ++i) {
        const qsizetype at = (n - piece) * i / (pieces - 1);
        const QStringView needle = QStringView(pasted).mid(at, piece);
        QList<std::pair<qsizetype, int>> mine;
        for (qsizetype found = final.indexOf(needle); found >= 0 && mine.size() <= common;
             found = final.indexOf(needle, found + 1))
            mine.append({found - at, i});
        if (mine.size() <= common) out += mine;
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The start backed by the most pieces within half the pasted length of it (an edit shifts the pieces
// after it); the earliest of equals.
std::optional<qsizetype> likeliestStart(const QList<std::pair<qsizetype, int>>& votes, qsizetype reach) {
    std::optional<qsizetype> best;
    int bestCount = 0;
    QList<int> inside(pieces, 0);
    int distinct = 0;
    qsizetype lo = 0;
    for (qsizetype hi = 0; hi < votes.size(); ++hi) {
        if (inside[votes[hi].second]++ == 0) ++distinct;
        while (votes[hi].first - votes[lo].first > reach)
            if (--inside[votes[lo++].second] == 0) --distinct;
        if (distinct > bestCount) bestCount = distinct, best = votes[lo].first;
    }
    return best;
}
}  // namespace

namespace {
// A field's word right against the paste runs together with the pasted word into one token, which
// cannot be told from a replacement by tokens alone: at that edge, a candidate that holds the pasted
// word whole, or is more than two characters longer or shorter, is taken for such a run.
bool glued(const EditDiff::Fix& f, bool atStart) {
    const QString outerRight = atStart ? f.right.first(1) : f.right.last(1);
    const QString outerWrong = atStart ? f.wrong.first(1) : f.wrong.last(1);
    if (!wordChar(outerRight) || !wordChar(outerWrong)) return false;
    const bool whole = atStart ? f.right.endsWith(f.wrong) : f.right.startsWith(f.wrong);
    return whole || qAbs(f.right.size() - f.wrong.size()) > 2;
}

// A replaced run at the start (or end) of the paste: the inserted run may begin (or end) with text
// the field held before the paste, which the difference cannot tell from the user's replacement. Its
// possible extents are tried from the paste's side outward, those nearest the replaced run's length
// first; a run in the middle is taken whole.
std::optional<EditDiff::Fix> runFix(const QStringList& a, qsizetype i, qsizetype i2, const QStringList& b, qsizetype j,
                                    qsizetype j2) {
    const bool first = i == 0, last = i2 == a.size();
    if (first == last) return EditDiff::fix(a, i, i2, b, j, j2);
    constexpr qsizetype longest = 40;  // tokens; far more than a plausible fix holds
    QList<qsizetype> sizes;
    for (qsizetype k = 1; k <= std::min(j2 - j, longest); ++k) sizes.append(k);
    std::stable_sort(sizes.begin(), sizes.end(), [n = i2 - i](qsizetype x, qsizetype y) {
        return qAbs(x - n) < qAbs(y - n);
    });
    for (const qsizetype k : sizes) {
        const auto f = first ? EditDiff::fix(a, i, i2, b, j2 - k, j2) : EditDiff::fix(a, i, i2, b, j, j + k);
        if (f && !glued(*f, first)) return f;
    }
    return std::nullopt;
}

// The tokens the script keeps, as (position in a, position in b) pairs in order.
QList<std::pair<qsizetype, qsizetype>> kept(qsizetype an, qsizetype bn, const QSet<qsizetype>& R,
                                            const QSet<qsizetype>& I) {
    QList<std::pair<qsizetype, qsizetype>> out;
    for (qsizetype i = 0, j = 0; i < an && j < bn;) {
        if (R.contains(i))
            ++i;
        else if (I.contains(j))
            ++j;
        else
            out.append({i++, j++});
    }
    return out;
}

// A blank or punctuation mark at the start (end) of the paste may be matched in the field's own text
// before (after) it, which leaves the words between as inserted inside the paste. Such a match is
// undone, so that the field's text stays in the run at the paste's edge.
void looseEnds(const QStringList& a, const QStringList& b, QSet<qsizetype>& R, QSet<qsizetype>& I) {
    auto pairs = kept(a.size(), b.size(), R, I);
    auto drop = [&](const std::pair<qsizetype, qsizetype>& p) { R.insert(p.first), I.insert(p.second); };
    while (pairs.size() >= 2 && !EditDiff::letter(a[pairs[0].first]) && pairs[1].second > pairs[0].second + 1)
        drop(pairs.takeFirst());
    while (pairs.size() >= 2 && !EditDiff::letter(a[pairs.last().first]) &&
           pairs.last().second > pairs[pairs.size() - 2].second + 1)
        drop(pairs.takeLast());
}
}  // namespace

std::optional<QString> window(const QString& pasted, const QString& final) {
    const qsizetype n = pasted.size(), span = 3 * n + 64;
    if (final.size() <= span) return final;
    const auto start = likeliestStart(votes(pasted, final), n / 2);
    if (!start) return std::nullopt;
    const qsizetype from = std::clamp<qsizetype>(*start - n - 32, 0, final.size() - span);
    return final.mid(from, span);
}

double changedRatio(const QString& pasted, const QString& final) {
    const QStringList a = tokens(pasted);
    const auto near = window(pasted, final);
    if (a.isEmpty() || !near) return 1.0;
    return double(difference(a, tokens(*near)).removed.size()) / double(a.size());
}

QList<Fix> fixes(const QString& pasted, const QString& final) {
    const auto near = window(pasted, final);
    if (!near) return {};
    const QStringList a = tokens(pasted), b = tokens(*near);
    if (a.isEmpty()) return {};
    const Script s = difference(a, b);
    if (double(s.removed.size()) / double(a.size()) > 0.5) return {};
    QSet<qsizetype> R(s.removed.begin(), s.removed.end()), I(s.inserted.begin(), s.inserted.end());
    looseEnds(a, b, R, I);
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
            if (auto f = runFix(a, i, i2, b, j, j2)) out.append(*f);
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
