#include "shots/MaskBoxes.h"

#include "platform/HexShare.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace MaskBoxes {
using Redactor::Range;
using Redactor::boxMargin;

// The same text read twice (by both models, or in two overlapping bands) gives the box once.
QList<QRect> distinct(const QList<QRect>& boxes) {
    QList<QRect> out;
    for (int i = 0; i < boxes.size(); ++i) {
        bool inside = false;
        for (int j = 0; j < boxes.size() && !inside; ++j) {
            if (i == j) continue;
            const bool holds = boxes[j].adjusted(-boxMargin, -boxMargin, boxMargin, boxMargin).contains(boxes[i]);
            // Of two that hold each other keep the first.
            inside = holds && (!boxes[i].adjusted(-boxMargin, -boxMargin, boxMargin, boxMargin).contains(boxes[j]) || j < i);
        }
        if (!inside) out.append(boxes[i]);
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

// Whether column x of the rows holds ink: a level far from the ground's.
bool inked(const QImage& gray, int x, int top, int bottom, int ground) {
    for (int y = top; y <= bottom; ++y)
        if (std::abs(int(gray.constScanLine(y)[x]) - ground) > 64) return true;
    return false;
}

// The box carried right along the ink that continues it, until a gap of `gap` pixels: the tail of a key
// the reader misread, or split off at a blank it imagined, lies within letter gaps of the rest. The top
// and bottom fifth of the box are left out, so an underline or a table rule does not carry it on.
QRect inkTail(const QImage& gray, QRect box, int gap) {
    const int top = std::max(0, box.top() + box.height() / 5), bottom = std::min(gray.height() - 1, box.bottom() - box.height() / 5);
    if (top > bottom || box.right() >= gray.width() - 1) return box;
    // The ground: the commonest level of the rows from the box on.
    std::array<int, 256> count{};
    const int reach = std::min(gray.width() - 1, box.right() + 4 * box.height());
    for (int y = top; y <= bottom; ++y)
        for (int x = box.left(); x <= reach; ++x) ++count[gray.constScanLine(y)[x]];
    const int ground = int(std::max_element(count.begin(), count.end()) - count.begin());
    int last = box.right();
    for (int x = box.right() + 1; x < gray.width() && x - last <= gap; ++x)
        if (inked(gray, x, top, bottom, ground)) last = x;
    box.setRight(last);
    return box;
}

// The boxes of a range united, over the rows where most of its letters lie: the reader now and then
// gives a letter a box that reaches into the lines above and below, and a box painted that tall hides
// words that hold no secret. Letters no taller than half again the median count whole.
QRect letterBox(const QList<QRect>& boxes, Range r) {
    QList<int> heights;
    for (qsizetype i = r.start; i < r.start + r.length && i < boxes.size(); ++i)
        if (!boxes[i].isNull()) heights.append(boxes[i].height());
    if (heights.isEmpty()) return QRect();
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    const int tallest = heights[heights.size() / 2] * 3 / 2 + 1;
    const QRect across = unite(boxes, r);
    QRect rows;
    for (qsizetype i = r.start; i < r.start + r.length && i < boxes.size(); ++i)
        if (!boxes[i].isNull() && boxes[i].height() <= tallest) rows |= boxes[i];
    return QRect(QPoint(across.left(), rows.top()), QPoint(across.right(), rows.bottom()));
}

}  // namespace

QList<QRect> of(const TextRecognizer::BoxedLine& line, const QList<Range>& ranges, const QImage& gray) {
    QList<QRect> out;
    const std::optional<int> between = wordGap(line);
    for (const Range& r : ranges) {
        QRect box = letterBox(line.boxes, r);
        if (box.isNull()) continue;
        // Well inside a blank: one letter's width where the line shows no blank to measure.
        const int gap = between ? *between * 7 / 10 : int(0.6 * box.width() / std::max<qsizetype>(1, r.length));
        box = inkTail(gray, box, std::max(2, gap));
        out.append(box.adjusted(-boxMargin, -boxMargin, boxMargin, boxMargin));
    }
    return out;
}

// Whether a closer reading of the place reads a hash or UUID there (hex digits of one case): a first
// reading of small letters gives such a run capitals and letters past 'f' often enough to make it look
// like a key, and the long-token rule leaves hashes alone.
bool hashReadCloser(const QRect& box, const QList<TextRecognizer::BoxedLine>& lines) {
    static const QRegularExpression run(QStringLiteral("[A-Za-z0-9\\-]{20,}"));
    for (const TextRecognizer::BoxedLine& l : lines) {
        if (!l.again) continue;
        for (auto it = run.globalMatch(l.text); it.hasNext();) {
            const auto m = it.next();
            if (!HexShare::hexLike(m.capturedView())) continue;
            const QRect seen = unite(l.boxes, {m.capturedStart(), m.capturedLength()});
            if (seen.intersected(box).width() * 2 >= box.width()) return true;
        }
    }
    return false;
}

}
