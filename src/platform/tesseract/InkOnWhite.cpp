#include "platform/tesseract/InkOnWhite.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace InkOnWhite {
namespace {

// Grey levels are counted in groups of eight, so noise and soft gradients do not split one ground.
constexpr int shift = 3;
constexpr int groups = 256 >> shift;
constexpr int reach = span / step / 2;
// A run of pixels this long within `flatLevels` of each other is ground, not a stroke of a letter.
constexpr int edgeRun = 24, flatLevels = 12;
// Grounds further apart than this are two; nearer, one ground's shades (a light margin on a white page).
constexpr int otherGround = 40;

// Every `step`th pixel of the image, each way.
struct Samples {
    int columns = 0, rows = 0;
    std::vector<uchar> level;
    std::vector<bool> counted;  // false inside a blank rectangle
    size_t index(int x, int y) const { return size_t(y) * columns + x; }
};

QPoint sampleAt(int x, int y, QSize size) {
    return QPoint(std::min(x * step + step / 2, size.width() - 1), std::min(y * step + step / 2, size.height() - 1));
}

Samples sampled(const QImage& gray, const QList<QRect>& blank) {
    Samples s;
    s.columns = (gray.width() + step - 1) / step;
    s.rows = (gray.height() + step - 1) / step;
    s.level.resize(size_t(s.columns) * s.rows);
    s.counted.assign(s.level.size(), true);
    for (int y = 0; y < s.rows; ++y) {
        const uchar* line = gray.constScanLine(sampleAt(0, y, gray.size()).y());
        for (int x = 0; x < s.columns; ++x) s.level[s.index(x, y)] = line[sampleAt(x, y, gray.size()).x()];
    }
    for (const QRect& r : blank)
        for (int y = std::max(0, r.top() / step); y < s.rows && y * step <= r.bottom(); ++y)
            for (int x = std::max(0, r.left() / step); x < s.columns && x * step <= r.right(); ++x)
                if (r.contains(sampleAt(x, y, gray.size()))) s.counted[s.index(x, y)] = false;
    return s;
}

// A sliding count of the samples in a square, by group, with their sum for the group's mean.
struct Window {
    std::array<int, groups> count{};
    std::array<int, groups> sum{};
    void add(uchar v, int sign) {
        count[v >> shift] += sign;
        sum[v >> shift] += sign * v;
    }
    uchar commonest() const {
        int best = 0;
        for (int g = 1; g < groups; ++g)
            if (count[g] > count[best]) best = g;
        return count[best] ? uchar(sum[best] / count[best]) : 255;
    }
};

void column(Window& w, const Samples& s, int x, int top, int bottom, int sign) {
    if (x < 0 || x >= s.columns) return;
    for (int y = top; y <= bottom; ++y)
        if (s.counted[s.index(x, y)]) w.add(s.level[s.index(x, y)], sign);
}

// The ground level at each sample: the commonest level in the square around it.
std::vector<uchar> grounds(const Samples& s) {
    std::vector<uchar> out(s.level.size());
    for (int y = 0; y < s.rows; ++y) {
        const int top = std::max(0, y - reach), bottom = std::min(s.rows - 1, y + reach);
        Window w;
        for (int x = 0; x < reach && x < s.columns; ++x) column(w, s, x, top, bottom, 1);
        for (int x = 0; x < s.columns; ++x) {
            column(w, s, x + reach, top, bottom, 1);
            column(w, s, x - reach - 1, top, bottom, -1);
            out[size_t(y) * s.columns + x] = w.commonest();
        }
    }
    return out;
}

// For each pixel of a row, the length of the run of nearly one level it lies in.
void flatRuns(const uchar* in, int width, std::vector<int>& runs) {
    for (int x = 0; x < width;) {
        int end = x + 1;
        while (end < width && std::abs(int(in[end]) - int(in[x])) <= flatLevels) ++end;
        std::fill(runs.begin() + x, runs.begin() + end, end - x);
        x = end;
    }
}

}  // namespace

QImage of(const QImage& gray, const QList<QRect>& blank) {
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8) return gray;
    const Samples s = sampled(gray, blank);
    const std::vector<uchar> ground = grounds(s);
    QImage out(gray.size(), QImage::Format_Grayscale8);
    std::vector<int> runs(gray.width());
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* in = gray.constScanLine(y);
        uchar* line = out.scanLine(y);
        const int row = y / step;
        const uchar* levels = ground.data() + size_t(row) * s.columns;
        const uchar* above = ground.data() + size_t(std::max(0, row - 1)) * s.columns;
        const uchar* below = ground.data() + size_t(std::min(s.rows - 1, row + 1)) * s.columns;
        flatRuns(in, gray.width(), runs);
        // Only an edge along the row: the cells beside cell `c` stand on its ground.
        const auto along = [&](int c) {
            const auto same = [&](int n) { return n < 0 || n >= s.columns || std::abs(levels[n] - levels[c]) <= otherGround; };
            return same(c - 1) && same(c + 1);
        };
        for (int x = 0; x < gray.width(); ++x) {
            const int v = in[x], c = x / step;
            int d = std::abs(v - levels[c]);
            // Where two grounds meet, a cell that straddles the edge takes one of them for all its
            // pixels: the rows of the other, long flat runs that no letter makes, would come out as a
            // rule of ink along the text beside the edge.
            if (runs[x] >= edgeRun && along(c)) {
                for (const int other : {int(above[c]), int(below[c])})
                    if (std::abs(other - levels[c]) > otherGround) d = std::min(d, std::abs(v - other));
            }
            line[x] = uchar(255 - d);
        }
    }
    for (const QRect& r : blank) {
        const QRect inside = r & out.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y) std::fill_n(out.scanLine(y) + inside.left(), inside.width(), uchar(255));
    }
    return out;
}

void stretch(QImage& gray, const QList<QRect>& areas) {
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8) return;
    for (const QRect& area : areas) {
        const QRect inside = area & gray.rect();
        int darkest = 255;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const uchar* row = gray.constScanLine(y) + inside.left();
            darkest = std::min<int>(darkest, *std::min_element(row, row + inside.width()));
        }
        if (darkest <= strong || darkest >= 255) continue;
        std::array<uchar, 256> map;
        for (int v = 0; v < 256; ++v) map[v] = uchar(std::max(0, 255 - (255 - v) * 255 / (255 - darkest)));
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            uchar* row = gray.scanLine(y) + inside.left();
            for (int x = 0; x < inside.width(); ++x) row[x] = map[row[x]];
        }
    }
}

QList<QRect> dropUnderlines(QImage& gray) {
    QList<QRect> dropped;
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8) return dropped;
    const int width = gray.width(), height = gray.height();
    const auto ink = [&](int x, int y) { return y >= 0 && y < height && gray.constScanLine(y)[x] < 128; };
    const auto count = [](int from, int to, auto test) {
        int n = 0;
        for (int x = from; x < to; ++x) n += test(x);
        return n;
    };
    for (int y = 1; y < height; ++y) {
        for (int x = 0; x < width;) {
            int end = x;
            while (end < width && ink(end, y)) ++end;
            const int length = end - x;
            if (length < underline) {
                x = end + 1;
                continue;
            }
            const int thick = count(x, end, [&](int i) { return ink(i, y + 1); }) * 10 >= length * 9 ? 2 : 1;
            const int above = count(x, end, [&](int i) { return ink(i, y - 1); });
            const int below = count(x, end, [&](int i) { return ink(i, y + thick); });
            const int lettered = count(x, end, [&](int i) { return ink(i, y - 1) || ink(i, y - 2) || ink(i, y - 3) || ink(i, y - 4); });
            if (above * 10 <= length * 7 && below * 10 <= length * 4 && lettered * 4 >= length) {
                dropped.append(QRect(x, y, length, thick));
                for (int i = x; i < end; ++i) {
                    if (ink(i, y - 1) && ink(i, y + thick)) continue;
                    for (int t = 0; t < thick; ++t) gray.scanLine(y + t)[i] = 255;
                }
            }
            x = end + 1;
        }
    }
    return dropped;
}

}  // namespace InkOnWhite
