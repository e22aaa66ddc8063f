#include "shots/TextRows.h"

#include <QRect>

#include <algorithm>

namespace TextRows {
namespace {
QRect bounds(const TextRecognizer::BoxedLine& line) {
    QRect out;
    for (const QRect& box : line.boxes)
        if (!box.isNull()) out |= box;
    return out;
}

// Two readings lie on one row when each holds most of the other's height.
bool sameRow(const QRect& a, const QRect& b) {
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return shared * 2 >= std::min(a.height(), b.height());
}

// Two readings of one place: they share most of the narrower one's width.
bool samePlace(const QRect& a, const QRect& b) {
    const int shared = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1;
    return shared * 2 >= std::min(a.width(), b.width());
}

struct Placed {
    const TextRecognizer::BoxedLine* line;
    QRect at;
};

TextRecognizer::BoxedLine join(QList<Placed> row) {
    std::sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) { return a.at.left() < b.at.left(); });
    TextRecognizer::BoxedLine out;
    QRect last;
    for (const Placed& p : row) {
        if (!last.isNull() && samePlace(last, p.at)) continue;
        if (!last.isNull()) {
            out.text += '\t';
            out.boxes.append(QRect());
        }
        out.text += p.line->text;
        out.boxes += p.line->boxes;
        last = p.at;
    }
    return out;
}
}

QList<TextRecognizer::BoxedLine> joined(const QList<TextRecognizer::BoxedLine>& lines) {
    QList<Placed> placed;
    for (const TextRecognizer::BoxedLine& line : lines)
        if (!line.again && line.text.size() == line.boxes.size())
            if (const QRect at = bounds(line); !at.isNull()) placed.append({&line, at});
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.at.center().y() < b.at.center().y(); });
    QList<QList<Placed>> rows;
    for (const Placed& p : placed) {
        // Rows come top to bottom: only the last few can still share this one's height.
        const auto recent = rows.rbegin() + std::min<qsizetype>(8, rows.size());
        const auto row = std::find_if(rows.rbegin(), recent, [&](const QList<Placed>& r) { return sameRow(r.first().at, p.at); });
        if (row != recent) row->append(p);
        else rows.append({p});
    }
    QList<TextRecognizer::BoxedLine> out;
    for (const QList<Placed>& row : rows) {
        if (row.size() < 2) continue;
        TextRecognizer::BoxedLine line = join(row);
        if (line.text.contains('\t')) out.append(line);
    }
    return out;
}
}
