#include "shots/MaskBoxes.h"

#include "shots/GroundInk.h"
#include "shots/HexShare.h"
#include "shots/SecretMatch.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <climits>

namespace MaskBoxes {
using namespace GroundInk;
using Redactor::Range;
using Redactor::boxMargin;

// The same text read twice (by both models, or in two overlapping bands) gives the box once: the wider
// of the two, over the rows of the shorter. A reading now and then gives all its letters the height of
// what it was cut from, and a box that tall hides the tops of the next line's words; the letters of the
// other reading lie where the ink is.
QList<QRect> distinct(const QList<QRect>& boxes) {
    const auto holds = [](const QRect& outer, const QRect& inner) {
        return outer.adjusted(-boxMargin, -boxMargin, boxMargin, boxMargin).contains(inner);
    };
    QList<QRect> tight = boxes;
    for (int i = 0; i < boxes.size(); ++i)
        for (int j = 0; j < boxes.size(); ++j)
            if (j != i && holds(boxes[i], boxes[j]) && boxes[j].width() * 4 >= boxes[i].width() * 3) {
                tight[i].setTop(std::max(tight[i].top(), boxes[j].top()));
                tight[i].setBottom(std::min(tight[i].bottom(), boxes[j].bottom()));
            }
    QList<QRect> out;
    for (int i = 0; i < tight.size(); ++i) {
        bool inside = false;
        for (int j = 0; j < tight.size() && !inside; ++j) {
            if (i == j) continue;
            // Of two that hold each other keep the first, grown over the other.
            inside = holds(tight[j], tight[i]) && (!holds(tight[i], tight[j]) || j < i);
        }
        if (inside) continue;
        QRect box = tight[i];
        for (int j = i + 1; j < tight.size(); ++j)
            if (holds(tight[j], tight[i]) && holds(tight[i], tight[j])) box |= tight[j];
        out.append(box);
    }
    return out;
}

QRect unite(const QList<QRect>& boxes, Range r) {
    QRect out;
    for (qsizetype i = r.start; i < r.start + r.length && i < boxes.size(); ++i)
        if (!boxes[i].isNull()) out |= boxes[i];
    return out;
}

namespace {
// The gap between two words of the line, from ink to ink: the median of those the reader saw; nothing
// for a line of one word.
std::optional<int> wordGap(const TextRecognizer::BoxedLine& line) {
    QList<int> gaps;
    for (qsizetype i = 1; i + 1 < line.text.size(); ++i)
        if (line.boxes[i].isNull() && line.text[i] != '\t' && !line.boxes[i - 1].isNull() && !line.boxes[i + 1].isNull())
            gaps.append(line.boxes[i + 1].left() - line.boxes[i - 1].right() - 1);
    if (gaps.isEmpty()) return std::nullopt;
    std::sort(gaps.begin(), gaps.end());
    return gaps[gaps.size() / 2];
}

// Whether column x of the rows is ink of one level throughout: a stroke, or another ground.
bool solid(const QImage& gray, int x, int top, int bottom, int ground, int far) {
    const int first = gray.constScanLine(top)[x];
    if (!ink(uchar(first), ground, far)) return false;
    for (int y = top + 1; y <= bottom; ++y)
        if (std::abs(gray.constScanLine(y)[x] - first) > 8) return false;
    return true;
}

// Whether the ink of columns `x0` to `x1` over the rows of `letters` is a label's separator or a quote:
// two short marks one over the other (':', '=', '：'), or marks in the upper half alone ('"', '\'').
bool markGlyph(const QImage& gray, int x0, int x1, const QRect& letters, int ground, int far) {
    QList<QPair<int, int>> marks;  // runs of inked rows
    for (int y = std::max(0, letters.top()); y <= std::min(gray.height() - 1, letters.bottom()); ++y) {
        bool inkedRow = false;
        for (int x = x0; x <= x1 && !inkedRow; ++x) inkedRow = ink(gray.constScanLine(y)[x], ground, far);
        if (!inkedRow) continue;
        if (!marks.isEmpty() && marks.last().second == y - 1) marks.last().second = y;
        else marks.append({y, y});
    }
    const int h = letters.height();
    const auto shortMark = [h](const QPair<int, int>& m) { return (m.second - m.first + 1) * 4 <= h; };
    if (marks.size() == 2 && shortMark(marks[0]) && shortMark(marks[1])) return true;
    return !marks.isEmpty() && marks.last().second < letters.top() + h / 2;
}

// The box carried along the ink that continues it, right (`step` 1) or left (-1), until a gap of `gap`
// pixels: the tail of a key the reader misread, or split off at a blank it imagined, lies within letter
// gaps of the rest. The top and bottom fifth of the box are left out, so an underline or a table rule
// does not carry it on. Solid columns wider than half the box's height are no letters but another ground
// (the page past the end of a highlighted line, a box painted before), where the run ends. `head`: the
// run is carried left to where a key begins, the rows as deep as a descender counting too (an underscore
// inside a key has no ink elsewhere and looks like a blank without them), and it ends at a label's
// separator or a quote.
QRect inkRun(const QImage& gray, QRect box, int gap, int step, bool head = false) {
    const int fifth = box.height() / 5;
    const int top = std::max(0, box.top() + fifth), bottom = std::min(gray.height() - 1, box.bottom() + (head ? fifth : -fifth));
    const int edge = step > 0 ? box.right() : box.left();
    if (top > bottom || edge + step < 0 || edge + step >= gray.width()) return box;
    // The ground: the commonest level of the rows from the box on.
    const int reach = std::clamp(edge + step * 4 * box.height(), 0, gray.width() - 1);
    const int ground = groundOf(gray, QRect(QPoint(std::min(box.left(), reach), top), QPoint(std::max(box.right(), reach), bottom)));
    const int far = inkThreshold(gray, QRect(QPoint(box.left(), top), QPoint(box.right(), bottom)), ground);
    const int stroke = std::max(6, box.height() / 2);
    const auto inkedAt = [&](int x) { return x >= 0 && x < gray.width() && inked(gray, x, top, bottom, ground, far); };
    int last = edge, beforeSolids = last, solids = 0;
    for (int x = edge + step; x >= 0 && x < gray.width() && std::abs(x - last) <= gap; x += step) {
        solids = solid(gray, x, top, bottom, ground, far) ? solids + 1 : 0;
        if (solids == 0 && !inkedAt(x)) continue;
        if (head && solids == 0 && !inkedAt(x - step)) {
            int end = x;  // the glyph that begins here
            while (inkedAt(end + step) && std::abs(end + step - x) <= box.height()) end += step;
            if (markGlyph(gray, std::min(x, end), std::max(x, end), box, ground, far)) break;
        }
        if (solids == 1) beforeSolids = last;
        if (solids >= stroke) {
            last = beforeSolids;
            break;
        }
        last = x;
    }
    if (step > 0) box.setRight(last);
    else box.setLeft(last);
    return box;
}

// Columns of `area` that are another ground: one level, far from `ground`, over four fifths of its rows
// (the page past the end of a highlighted line). Their pixels are no ink.
QList<bool> otherGround(const QImage& gray, const QRect& area, int ground) {
    QList<bool> out(area.width(), false);
    for (int x = area.left(); x <= area.right(); ++x) {
        std::array<int, 256> count{};
        for (int y = area.top(); y <= area.bottom(); ++y) ++count[gray.constScanLine(y)[x]];
        const int level = int(std::max_element(count.begin(), count.end()) - count.begin());
        out[x - area.left()] = ink(uchar(level), ground) && count[level] * 5 >= area.height() * 4;
    }
    return out;
}

// A box over more than one line of text (a closer reading now and then gives each letter the height of
// all it read) cut down to the line its letters run along: the run of ink rows, parted from the others by
// blank rows, nearest its middle, where that run's ink reaches across most of the box.
QRect oneLine(const QImage& gray, const QRect& box) {
    const QRect area = box & gray.rect();
    if (area.height() < 4 || area.width() < 4) return box;
    const int ground = groundOf(gray, area);
    const QList<bool> other = otherGround(gray, area, ground);
    const auto inkAt = [&](const uchar* row, int x) { return !other[x - area.left()] && ink(row[x], ground); };
    struct Run {
        int top = -1, bottom = -1, left = INT_MAX, right = -1;
    };
    QList<Run> runs;
    int blank = 2;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* row = gray.constScanLine(y);
        int left = INT_MAX, right = -1, inks = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            if (inkAt(row, x)) {
                left = std::min(left, x);
                right = x;
                ++inks;
            }
        // A row with a sliver of ink (a descender, a marker at a line's end) parts lines as a blank one.
        if (inks * 20 < area.width()) {
            ++blank;
            continue;
        }
        if (blank >= 2) runs.append(Run{y, y});
        blank = 0;
        Run& run = runs.last();
        run.bottom = y;
        run.left = std::min(run.left, left);
        run.right = std::max(run.right, right);
    }
    if (runs.size() < 2) return box;
    // Runs of three rows at most, most of them, four blank rows apart at most, are no lines but a font's
    // scan lines; lines of text stand about their own height apart.
    qsizetype thin = 0;
    for (qsizetype i = 0; i + 1 < runs.size(); ++i)
        thin += runs[i].bottom - runs[i].top < 3 && runs[i + 1].top - runs[i].bottom <= 5;
    if (thin >= 2 && thin * 2 >= runs.size()) return box;
    // The box is centred on its line (it was read around it): the run nearest its middle row.
    const int middle = area.center().y();
    const auto distance = [middle](const Run& r) { return middle < r.top ? r.top - middle : middle > r.bottom ? middle - r.bottom : 0; };
    const Run& line = *std::min_element(runs.begin(), runs.end(), [&](const Run& a, const Run& b) { return distance(a) < distance(b); });
    if ((line.right - line.left + 1) * 10 < area.width() * 6) return box;
    // With the thin rows of its own letters (descenders, the tail of an @) beside it.
    const auto inkedRow = [&](int y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            if (inkAt(row, x)) return true;
        return false;
    };
    const int reach = (line.bottom - line.top + 1) / 3;
    int top = line.top, bottom = line.bottom;
    while (top > area.top() && line.top - top < reach && inkedRow(top - 1)) --top;
    while (bottom < area.bottom() && bottom - line.bottom < reach && inkedRow(bottom + 1)) ++bottom;
    return QRect(QPoint(box.left(), top), QPoint(box.right(), bottom));
}

// The boxes of a range united, over the rows its letters share: the reader now and then gives a letter a
// box that reaches into the lines above or below (a J as tall as the line above and its own), and a box
// painted that tall hides words that hold no secret. The line runs from the top of its capitals to the
// foot of its letters, each taken where most letters reach (a quarter above, a quarter below); a letter
// reaching more than two fifths of a capital's height past either gives no rows. Accents, brackets,
// descenders and Chinese characters stay well within.
QRect letterBox(const QList<QRect>& boxes, Range r) {
    QList<int> tops, bottoms, heights;
    for (qsizetype i = r.start; i < r.start + r.length && i < boxes.size(); ++i)
        if (!boxes[i].isNull()) {
            tops.append(boxes[i].top());
            bottoms.append(boxes[i].bottom());
            heights.append(boxes[i].height());
        }
    if (tops.isEmpty()) return QRect();
    std::sort(tops.begin(), tops.end());
    std::sort(bottoms.begin(), bottoms.end());
    std::sort(heights.begin(), heights.end());
    const qsizetype quarter = tops.size() / 4, threeQuarters = tops.size() * 3 / 4;
    const int slack = heights[threeQuarters] * 2 / 5 + 1;
    const int top = tops[quarter] - slack, bottom = bottoms[threeQuarters] + slack;
    const QRect across = unite(boxes, r);
    QRect rows;
    for (qsizetype i = r.start; i < r.start + r.length && i < boxes.size(); ++i)
        if (!boxes[i].isNull() && boxes[i].top() >= top && boxes[i].bottom() <= bottom) rows |= boxes[i];
    if (rows.isNull()) rows = across;
    return QRect(QPoint(across.left(), rows.top()), QPoint(across.right(), rows.bottom()));
}

}  // namespace

QList<QRect> of(const TextRecognizer::BoxedLine& line, const QList<Range>& ranges, const QImage& gray, const QList<QRect>& painted) {
    QList<QRect> out;
    const std::optional<int> between = wordGap(line);
    for (const Range& r : ranges) {
        QRect box = letterBox(line.boxes, r);
        if (box.isNull()) continue;
        box = oneLine(gray, box);
        // Well inside a blank: one letter's width where the line shows no blank to measure.
        const int gap = between ? *between * 7 / 10 : int(0.6 * box.width() / std::max<qsizetype>(1, r.length));
        box = inkRun(gray, box, std::max(2, gap), 1);
        // A pass after the first reads only around what was covered, a few letters of a long key at a
        // time: what it finds is carried back to where its ink begins, short of a label.
        if (!painted.isEmpty()) box = inkRun(gray, box, std::max(2, gap), -1, true);
        out.append(box.adjusted(-boxMargin, -boxMargin, boxMargin, boxMargin));
    }
    return out;
}

namespace {
// Whether a match of `e` that `keep` takes, in one of the readings `from` takes, lies over at least `share`
// of `box`'s width.
template <typename From, typename Keep>
bool readOver(const QRect& box, const QList<TextRecognizer::BoxedLine>& lines, From from, const QRegularExpression& e, Keep keep, double share) {
    for (const TextRecognizer::BoxedLine& l : lines) {
        if (!from(l)) continue;
        for (auto it = e.globalMatch(l.text); it.hasNext();) {
            const auto m = it.next();
            if (!keep(m.capturedView())) continue;
            const QRect seen = unite(l.boxes, {m.capturedStart(), m.capturedLength()});
            if (seen.intersected(box).width() >= share * box.width()) return true;
        }
    }
    return false;
}
}  // namespace

// Whether a closer reading of the place reads a hash or UUID there (hex digits of one case): a first
// reading of small letters gives such a run capitals and letters past 'f' often enough to make it look
// like a key, and the long-token rule leaves hashes alone.
bool hashReadCloser(const QRect& box, const QList<TextRecognizer::BoxedLine>& lines) {
    static const QRegularExpression run(QStringLiteral("[A-Za-z0-9\\-]{20,}"));
    return readOver(box, lines, [](const TextRecognizer::BoxedLine& l) { return l.again; }, run, HexShare::hexLike, 0.5);
}

Under under(const TextRecognizer::BoxedLine& line, const QRect& box) {
    Under out;
    if (!line.boxedByCharacter()) return out;
    for (qsizetype i = 0; i < line.text.size(); ++i)
        if (!line.boxes[i].isNull() && box.contains(line.boxes[i].center())) {
            out.at.append(i);
            out.seen |= line.boxes[i];
        }
    return out;
}

namespace {
// Whether a first reading holds a public value over most of `box` ("ikey = DIQ@CJS1PTHTFDWAYSSM1").
bool publicValueFirst(const QRect& box, const QList<TextRecognizer::BoxedLine>& lines) {
    for (const TextRecognizer::BoxedLine& l : lines) {
        if (l.again) continue;
        const Under u = under(l, box);
        if (!u.at.isEmpty() && u.seen.width() * 4 >= box.width() * 3 &&
            SecretMatch::publicValue(l.text, Redactor::Range{u.at.first(), u.at.last() + 1 - u.at.first()}))
            return true;
    }
    return false;
}
}  // namespace

bool publicReadFirst(const QRect& box, const QList<TextRecognizer::BoxedLine>& lines) {
    // A path of three names or more, none as long as a key, not after a link's scheme
    // ("~/.config/trello-cli/auth.json").
    static const QRegularExpression plain(QStringLiteral(
        "(?<![\\w.\\-/])(?:(?:19|20)\\d\\d([\\-./])[01]\\d\\1[0-3]\\d|[0-3]\\d([\\-./])[0-3]\\d\\2(?:19|20)\\d\\d|v?\\d{1,3}\\.\\d{1,3}\\.\\d{1,4})(?![\\w\\-/]|\\.\\d)|"
        "(?<![\\w/:])~?/?(?:[\\w.\\-]{1,19}/){2,}[\\w.\\-]{1,19}(?![\\w/])"));
    return readOver(
               box, lines, [](const TextRecognizer::BoxedLine& l) { return !l.again && l.boxedByCharacter(); }, plain, [](QStringView) { return true; }, 0.75) ||
           publicValueFirst(box, lines);
}
}
