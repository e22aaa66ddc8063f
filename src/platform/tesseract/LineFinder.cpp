#include "platform/tesseract/LineFinder.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace LineFinder {
namespace {

// A piece of ink: pixels joined on any side or corner.
struct Piece {
    QRect box;
    bool small = false;  // a dot, a comma, half a colon: joins the line it lies in
};

struct Run {
    int x0, x1, label;
};

int root(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

// The pieces of ink, from runs along the rows joined to the runs they touch in the row above.
QList<QRect> pieces(const QImage& gray) {
    std::vector<int> parent;
    std::vector<QRect> boxes;
    std::vector<Run> above, here;
    const int width = gray.width();
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        here.clear();
        for (int x = 0; x < width;) {
            if (row[x] >= faint) {
                ++x;
                continue;
            }
            int end = x;
            while (end < width && row[end] < faint) ++end;
            const int label = int(parent.size());
            parent.push_back(label);
            boxes.emplace_back(QPoint(x, y), QPoint(end - 1, y));
            here.push_back({x, end - 1, label});
            x = end;
        }
        // Both rows are sorted: walk them together, joining runs that touch, corners included.
        size_t a = 0;
        for (Run& r : here) {
            while (a < above.size() && above[a].x1 < r.x0 - 1) ++a;
            for (size_t k = a; k < above.size() && above[k].x0 <= r.x1 + 1; ++k) {
                const int p = root(parent, above[k].label), q = root(parent, r.label);
                if (p != q) parent[std::max(p, q)] = std::min(p, q);
            }
        }
        std::swap(above, here);
    }
    std::vector<QRect> joined(parent.size());
    for (size_t i = 0; i < parent.size(); ++i) joined[root(parent, int(i))] |= boxes[i];
    QList<QRect> out;
    for (size_t i = 0; i < parent.size(); ++i)
        if (parent[i] == int(i)) out.append(joined[i]);
    return out;
}

int overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0) + 1); }

struct Building {
    QRect box;
    QList<QRect> parts;
};

// Whether a letter of `piece`'s height continues `line` this far to its right: about as high, mostly in
// the same rows, within a few letters' widths.
bool continues(const Building& line, const QRect& piece) {
    const int h = line.box.height();
    if (piece.height() * 5 < h * 2 || piece.height() > h * 5 / 2) return false;
    if (piece.left() > line.box.right() + 3 * h) return false;
    return overlap(piece.top(), piece.bottom(), line.box.top(), line.box.bottom()) * 2 >= std::min(piece.height(), h);
}

// A line's pieces side by side as columns: pieces over one another belong to one letter.
QList<Column> columnsOf(QList<QRect> parts, int height) {
    std::sort(parts.begin(), parts.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    QList<Column> out;
    QList<int> count;
    QList<bool> allSmall;
    for (const QRect& p : parts) {
        const bool small = p.height() * 20 < height * 9;
        if (!out.isEmpty()) {
            QRect& last = out.last().box;
            const int shared = overlap(p.left(), p.right(), last.left(), last.right());
            if (shared * 2 >= std::min(p.width(), last.width())) {
                last |= p;
                ++count.last();
                allSmall.last() = allSmall.last() && small;
                continue;
            }
        }
        out.append({p});
        count.append(1);
        allSmall.append(small);
    }
    for (qsizetype i = 0; i < out.size(); ++i) out[i].separator = count[i] >= 2 && allSmall[i];
    return out;
}

// A blank between words: wider than half the line is high, well past the gaps inside a word.
QList<Word> wordsOf(const QList<Column>& columns, int height) {
    QList<Word> out;
    for (int i = 0; i < columns.size(); ++i) {
        if (!out.isEmpty() && columns[i].box.left() - out.last().box.right() - 1 <= height / 2) {
            out.last().box |= columns[i].box;
            out.last().last = i;
        } else {
            out.append({columns[i].box, i, i});
        }
    }
    return out;
}

// Characters that touch (two Chinese characters at small sizes, joined by their soft edges) come as one
// piece: a column at least `wide` tenths as wide as the line is high, with ink on at least a `dense`th
// of it, is cut into as many columns as it is line heights wide. A frame or a button's outline is as
// wide but mostly empty, a filled badge or a cursor block nearly all ink.
QList<Column> cutWide(const QList<Column>& columns, int height, const QImage& gray) {
    QList<Column> out;
    for (const Column& c : columns) {
        const QRect& b = c.box;
        const int parts = (b.width() + height / 2) / height;
        if (c.separator || b.width() * 10 < height * wide || parts < 2) {
            out.append(c);
            continue;
        }
        int ink = 0;
        for (int y = b.top(); y <= b.bottom(); ++y) {
            const uchar* row = gray.constScanLine(y);
            for (int x = b.left(); x <= b.right(); ++x) ink += row[x] < faint;
        }
        const int area = b.width() * b.height();
        if (ink * dense < area || ink * 5 > area * 4) {
            out.append(c);
            continue;
        }
        for (int i = 0; i < parts; ++i) {
            const int left = b.left() + b.width() * i / parts, right = b.left() + b.width() * (i + 1) / parts - 1;
            out.append({QRect(QPoint(left, b.top()), QPoint(right, b.bottom()))});
        }
    }
    return out;
}

}  // namespace

QList<Line> lines(const QImage& gray) {
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8) return {};
    QList<QRect> letters, marks;
    for (const QRect& p : pieces(gray)) {
        if (p.height() > tallest) continue;
        // A rule, an underline, a frame's edge: long and thin, no letter.
        if (p.width() > 24 && p.width() > 4 * p.height()) continue;
        (p.height() >= 4 ? letters : marks).append(p);
    }
    std::sort(letters.begin(), letters.end(), [](const QRect& a, const QRect& b) {
        return a.left() != b.left() ? a.left() < b.left() : a.top() < b.top();
    });
    // Letters left to right, each to the line it continues best; a line left far behind is done.
    QList<Building> open, done;
    for (const QRect& letter : letters) {
        int best = -1, most = 0;
        for (int i = 0; i < open.size(); ++i) {
            if (!continues(open[i], letter)) continue;
            const int shared = overlap(letter.top(), letter.bottom(), open[i].box.top(), open[i].box.bottom());
            if (shared > most) {
                most = shared;
                best = i;
            }
        }
        if (best < 0) {
            open.append({letter, {letter}});
        } else {
            open[best].box |= letter;
            open[best].parts.append(letter);
        }
        for (qsizetype i = open.size() - 1; i >= 0; --i)
            if (open[i].box.right() + 4 * open[i].box.height() < letter.left()) done.append(open.takeAt(i));
    }
    done += open;
    // At a large scale a colon's dots or a full stop are taller than a mark and start lines of their own:
    // one or two pieces under half the height of a line whose rows they lie in are its marks.
    const auto within = [](const QRect& line, QPoint c) {
        const int h = line.height();
        return c.y() >= line.top() && c.y() <= line.bottom() && c.x() >= line.left() - h && c.x() <= line.right() + h;
    };
    for (qsizetype i = done.size() - 1; i >= 0; --i) {
        const Building& b = done[i];
        if (b.parts.size() > 2) continue;
        const bool mark = std::any_of(done.begin(), done.end(), [&](const Building& line) {
            return &line != &b && b.box.height() * 20 < line.box.height() * 9 && within(line.box, b.box.center());
        });
        if (mark) marks += done.takeAt(i).parts;
    }
    // Marks join the line whose rows they lie in, within a letter of its ends.
    std::sort(done.begin(), done.end(), [](const Building& a, const Building& b) { return a.box.top() < b.box.top(); });
    for (const QRect& mark : marks) {
        const QPoint c = mark.center();
        for (Building& line : done) {
            if (line.box.top() > c.y()) break;
            if (within(line.box, c)) {
                line.parts.append(mark);
                break;
            }
        }
    }
    QList<Line> out;
    for (const Building& b : done) {
        QRect box;
        for (const QRect& p : b.parts) box |= p;
        const int h = b.box.height();
        QList<Column> columns = cutWide(columnsOf(b.parts, h), h, gray);
        if (columns.size() < 3 || box.width() * 2 < box.height() * 3 || h < 5) continue;
        out.append({box, columns, wordsOf(columns, h)});
    }
    return out;
}

QList<Line> faintLines(QImage lifted, const QList<Line>& found) {
    if (lifted.isNull() || lifted.format() != QImage::Format_Grayscale8) return {};
    for (const Line& line : found) {
        const QRect inside = line.box & lifted.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            std::fill_n(lifted.scanLine(y) + inside.left(), inside.width(), uchar(255));
    }
    return lines(lifted);
}

}  // namespace LineFinder
