#include "platform/tesseract/InkOnWhite.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace InkOnWhite {
namespace {

// Grey levels are counted in groups of eight, so noise and soft gradients do not split one ground.
constexpr int shift = 3;
constexpr int groups = 256 >> shift;
constexpr int reach = span / step / 2;
// A run of pixels this long within `flatLevels` of each other is ground, not a stroke of a letter.
constexpr int edgeRun = 24, flatLevels = 12;
// The least ground between two letters of a line.
constexpr int groundGap = 3;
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

// Where a line has a ground of its own (a diff's green or red line, a selection, a banner), the square
// around a letter may hold more of the page's ground than the line's, and the line comes out as a grey
// bar with its letters half lost in it. Such a ground shows as flat runs across the line's empty rows,
// above and below its letters: a pixel lies on that ground when the nearest such run straight above and
// the nearest straight below it share one level.
class LineGround {
public:
    LineGround(const QImage& gray, const QList<QRect>& blank) : width_(gray.width()), height_(gray.height()) {
        level_.assign(size_t(width_) * height_, none);
        markRuns(gray);
        for (const QRect& r : blank) {
            const QRect inside = r & gray.rect();
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                std::fill_n(level_.begin() + index(inside.left(), y), inside.width(), none);
        }
        keepThick(gray);
        resolve(gray);
    }
    // The ground of the pixel at (`x`, `y`), or -1 where there is no one ground above and below it.
    int at(int x, int y) const { return ground_[index(x, y)]; }

private:
    static constexpr int16_t none = -1;
    // Flat rows further than this above or below a letter's pixel belong to other lines.
    static constexpr int nearRows = 24;
    // A ground is at least this many rows high: a rule, an underline or a bold stroke is thinner.
    static constexpr int thick = 3;

    size_t index(int x, int y) const { return size_t(y) * width_ + x; }

    void markRuns(const QImage& gray) {
        std::vector<int> runs(width_);
        for (int y = 0; y < height_; ++y) {
            const uchar* in = gray.constScanLine(y);
            flatRuns(in, width_, runs);
            for (int x = 0; x < width_; ++x)
                if (runs[x] >= edgeRun) level_[index(x, y)] = in[x];
        }
    }

    // Drops the runs that are not part of `thick` rows of one level; rows top down, for the cache.
    void keepThick(const QImage& gray) {
        std::vector<int> start(width_, -1);  // where each column's stack of runs began
        for (int y = 0; y <= height_; ++y) {
            const uchar* row = y < height_ ? gray.constScanLine(y) : nullptr;
            const uchar* up = y > 0 ? gray.constScanLine(y - 1) : nullptr;
            for (int x = 0; x < width_; ++x) {
                const bool on = row && level_[index(x, y)] != none;
                const bool goesOn = on && start[x] >= 0 && std::abs(int(row[x]) - int(up[x])) <= flatLevels;
                if (!goesOn && start[x] >= 0) {
                    if (y - start[x] < thick)
                        for (int i = start[x]; i < y; ++i) level_[index(x, i)] = none;
                    start[x] = -1;
                }
                if (on && !goesOn) start[x] = y;
            }
        }
    }

    void resolve(const QImage& gray) {
        ground_.assign(level_.size(), none);
        std::vector<int16_t> above(width_, none);
        std::vector<int> aboveAt(width_, -nearRows - 1);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const int16_t own = level_[index(x, y)];
                if (own != none) {
                    above[x] = own;
                    aboveAt[x] = y;
                } else if (y - aboveAt[x] <= nearRows) {
                    ground_[index(x, y)] = above[x];
                }
            }
        std::vector<int16_t> below(width_, none);
        std::vector<int> belowAt(width_, height_ + nearRows + 1);
        for (int y = height_ - 1; y >= 0; --y)
            for (int x = 0; x < width_; ++x) {
                int16_t& g = ground_[index(x, y)];
                const int16_t own = level_[index(x, y)];
                if (own != none) {
                    below[x] = own;
                    belowAt[x] = y;
                    g = own;
                } else if (g != none) {
                    const bool agree = belowAt[x] - y <= nearRows && std::abs(below[x] - g) <= otherGround;
                    if (!agree) g = none;
                    else if (belowAt[x] - y < y - aboveAt[x]) g = below[x];
                }
            }
        fillAlong(gray);
    }

    // A letter's descender or a tall glyph leaves its columns with no empty rows of the line's own: they
    // take the ground of the nearest column on the row that has one, up to half a span away, unless the
    // pixels between are mostly of another level (the column lies beyond the edge of the line's ground).
    void fillAlong(const QImage& gray) {
        std::vector<int> from(width_);
        for (int y = 0; y < height_; ++y) {
            const uchar* in = gray.constScanLine(y);
            int16_t* row = ground_.data() + index(0, y);
            const auto reaches = [&](int x, int at) {
                if (std::abs(at - x) > span / 2) return false;
                int alike = 0;
                const int step = at > x ? 1 : -1;
                for (int i = x; i != at; i += step) alike += std::abs(in[i] - row[at]) <= flatLevels;
                return alike * 3 >= std::abs(at - x) - 1;
            };
            int last = -1;
            for (int x = 0; x < width_; ++x) {
                if (row[x] != none) last = x;
                from[x] = last >= 0 && reaches(x, last) ? last : -1;
            }
            last = -1;
            for (int x = width_ - 1; x >= 0; --x) {
                if (row[x] != none) {
                    last = x;
                    continue;
                }
                if (last >= 0 && reaches(x, last) && (from[x] < 0 || last - x < x - from[x])) from[x] = last;
                if (from[x] >= 0) row[x] = row[from[x]];
            }
        }
    }

    int width_, height_;
    std::vector<int16_t> level_;   // the level of a flat run of a thick ground, or none
    std::vector<int16_t> ground_;  // the ground above and below, where both agree
};

// Whether a flat run (`runs`, as `flatRuns` gives them) of at least `least` pixels of level `level`
// lies within half a span of `x` on the row: a letter's soft edge passes through every level between
// its ink and its ground, a pixel at each. Looks nearest first, where ground most often is.
bool showsBeside(const uchar* row, const std::vector<int>& runs, int x, int level, int least) {
    const int width = int(runs.size());
    const auto fits = [&](int i) { return i >= 0 && i < width && runs[i] >= least && std::abs(row[i] - level) <= flatLevels; };
    for (int d = 0; d <= span / 2; ++d)
        if (fits(x - d) || fits(x + d)) return true;
    return false;
}

// The commonest level within half a span along a strip of rows around a pixel, worked out once for
// each `step` pixels of a row where asked. Five rows: a rule or an underline is thinner than half of them.
class RowGround {
public:
    explicit RowGround(const QImage& gray) : gray_(gray), levels_((gray.width() + step - 1) / step) {}
    uchar at(int x, int y) {
        if (y != y_) {
            y_ = y;
            std::fill(levels_.begin(), levels_.end(), int16_t(-1));
        }
        int16_t& level = levels_[x / step];
        if (level < 0) {
            const int middle = x / step * step + step / 2;
            Window w;
            for (int r = std::max(0, y - 2); r <= std::min(gray_.height() - 1, y + 2); ++r) {
                const uchar* row = gray_.constScanLine(r);
                for (int i = std::max(0, middle - span / 2); i <= std::min(gray_.width() - 1, middle + span / 2); ++i) w.add(row[i], 1);
            }
            level = w.commonest();
        }
        return uchar(level);
    }

private:
    const QImage& gray_;
    int y_ = -1;
    std::vector<int16_t> levels_;
};

}  // namespace

QImage of(const QImage& gray, const QList<QRect>& blank) {
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8) return gray;
    const Samples s = sampled(gray, blank);
    const std::vector<uchar> ground = grounds(s);
    QImage out(gray.size(), QImage::Format_Grayscale8);
    const LineGround lineGround(gray, blank);
    // Sizes read once: the loops below write through row pointers, so the compiler cannot keep them.
    const int width = gray.width(), height = gray.height();
    std::vector<int> runs(width);
    RowGround rowGround(gray);
    for (int y = 0; y < height; ++y) {
        const uchar* in = gray.constScanLine(y);
        uchar* line = out.scanLine(y);
        const int row = y / step;
        const uchar* levels = ground.data() + size_t(row) * s.columns;
        const uchar* above = ground.data() + size_t(std::max(0, row - 1)) * s.columns;
        const uchar* below = ground.data() + size_t(std::min(s.rows - 1, row + 1)) * s.columns;
        flatRuns(in, width, runs);
        // Only an edge along the row: the cells beside cell `c` stand on its ground.
        const auto along = [&](int c) {
            const auto same = [&](int n) { return n < 0 || n >= s.columns || std::abs(levels[n] - levels[c]) <= otherGround; };
            return same(c - 1) && same(c + 1);
        };
        for (int x = 0; x < width; ++x) {
            const int v = in[x], c = x / step;
            int d = std::abs(v - levels[c]);
            // Where two grounds meet, a cell that straddles the edge takes one of them for all its
            // pixels: the rows of the other, long flat runs that no letter makes, would come out as a
            // rule of ink along the text beside the edge.
            if (runs[x] >= edgeRun && along(c)) {
                for (const int other : {int(above[c]), int(below[c])})
                    if (std::abs(other - levels[c]) > otherGround) d = std::min(d, std::abs(v - other));
            }
            // A line's own ground decides where the square's is another one, if it shows between the
            // letters of the row too (the rows above and below a line whose letters leave no empty row
            // of its own are the lines next to it). Else a square's ground that shows nowhere on the row
            // (a line of tall glyphs between two highlighted lines) gives way to the rows around.
            const int own = lineGround.at(x, y);
            if (own >= 0 && std::abs(own - levels[c]) > otherGround && showsBeside(in, runs, x, own, groundGap))
                d = std::abs(v - own);
            else if (!showsBeside(in, runs, x, levels[c], groundGap)) {
                const int strip = rowGround.at(x, y);
                if (std::abs(strip - levels[c]) > otherGround) d = std::abs(v - strip);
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

QImage ofColours(const QImage& image, const QList<QRect>& blank, QImage* ungated) {
    if (image.isNull()) return image;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.allGray()) {
        QImage out = of(rgb.convertToFormat(QImage::Format_Grayscale8), blank);
        if (ungated) *ungated = out;
        return out;
    }
    std::array<QImage, 3> channels;
    for (QImage& c : channels) c = QImage(rgb.size(), QImage::Format_Grayscale8);
    const int width = rgb.width(), height = rgb.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* r = channels[0].scanLine(y);
        uchar* g = channels[1].scanLine(y);
        uchar* b = channels[2].scanLine(y);
        for (int x = 0; x < width; ++x) {
            r[x] = uchar(qRed(in[x]));
            g[x] = uchar(qGreen(in[x]));
            b[x] = uchar(qBlue(in[x]));
        }
    }
    QImage darkest = of(channels[0], blank);
    for (int c = 1; c < 3; ++c) {
        const QImage more = of(channels[c], blank);
        for (int y = 0; y < height; ++y) {
            uchar* line = darkest.scanLine(y);
            const uchar* other = more.constScanLine(y);
            for (int x = 0; x < width; ++x) line[x] = std::min(line[x], other[x]);
        }
    }
    QImage out = of(rgb.convertToFormat(QImage::Format_Grayscale8), blank);
    for (int y = 0; y < height; ++y) {
        uchar* line = out.scanLine(y);
        uchar* other = darkest.scanLine(y);
        for (int x = 0; x < width; ++x) {
            if (line[x] <= colourGate) line[x] = std::min(line[x], other[x]);
            other[x] = std::min(line[x], other[x]);
        }
    }
    if (ungated) *ungated = darkest;
    return out;
}

namespace {
// The levels mapped so that `darkest` (below 255) becomes black, white stays white, and those between
// darken in proportion.
std::array<uchar, 256> blackAt(int darkest) {
    std::array<uchar, 256> map;
    for (int v = 0; v < 256; ++v) map[v] = uchar(std::max(0, 255 - (255 - v) * 255 / (255 - darkest)));
    return map;
}
}  // namespace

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
        const std::array<uchar, 256> map = blackAt(darkest);
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            uchar* row = gray.scanLine(y) + inside.left();
            for (int x = 0; x < inside.width(); ++x) row[x] = map[row[x]];
        }
    }
}

namespace {

// The picture's pixels of a colour that makes a run of `flatRun` or more on their row or a row
// `flatRows` or fewer away: ground, whatever the ink made of it (where a banner's ground is near the
// page's, the rows along its edges are measured against the page and come out as a grey bar), made
// white in `ink`. The rows nearby count for rows where the letters stand too close for any long run.
void clearFlat(QImage& ink, const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = ink.width(), height = ink.height();
    std::vector<QList<QRgb>> flat(height);
    for (int y = 0; y < height; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width;) {
            int end = x + 1;
            while (end < width && in[end] == in[x]) ++end;
            if (end - x >= flatRun && !flat[y].contains(in[x])) flat[y].append(in[x]);
            x = end;
        }
    }
    for (int y = 0; y < height; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = ink.scanLine(y);
        const int top = std::max(0, y - flatRows), bottom = std::min(height - 1, y + flatRows);
        for (int x = 0; x < width; ++x) {
            if (out[x] == 255) continue;
            for (int r = top; r <= bottom; ++r)
                if (flat[r].contains(in[x])) {
                    out[x] = 255;
                    break;
                }
        }
    }
}

// Which pixels of `area` belong to faint letters: pieces of the faint ink of `lifted` (no darker than
// `faintFrom` in `gray`, joined on any side or corner) of which under a quarter touches darker ink. A
// strong letter's soft edges are rings around its strokes; a faint letter may touch a strong one here
// and there (a tooltip's title over it), and a letter half under a banner's edge along one row.
std::vector<char> faintLetters(const QImage& gray, const QImage& lifted, const QRect& area) {
    const int w = area.width(), h = area.height();
    const auto level = [&](int x, int y) { return gray.constScanLine(area.top() + y)[area.left() + x]; };
    const auto faintInk = [&](int x, int y) {
        return lifted.constScanLine(area.top() + y)[area.left() + x] < noInk && level(x, y) >= faintFrom;
    };
    std::vector<int> piece(size_t(w) * h, -1);
    std::vector<char> faint;
    std::vector<QPoint> stack;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (piece[size_t(y0) * w + x0] >= 0 || !faintInk(x0, y0)) continue;
            const int label = int(faint.size());
            int size = 0, touching = 0;
            stack.assign(1, QPoint(x0, y0));
            piece[size_t(y0) * w + x0] = label;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++size;
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        if (x < 0 || y < 0 || x >= w || y >= h || piece[size_t(y) * w + x] >= 0) continue;
                        if (level(x, y) < faintFrom) {
                            touches = true;
                        } else if (faintInk(x, y)) {
                            piece[size_t(y) * w + x] = label;
                            stack.push_back(QPoint(x, y));
                        }
                    }
                touching += touches;
            }
            faint.push_back(touching * 4 < size);
        }
    std::vector<char> out(size_t(w) * h, 0);
    for (size_t i = 0; i < out.size(); ++i) out[i] = piece[i] >= 0 && faint[size_t(piece[i])];
    return out;
}

}  // namespace

QImage lifted(const QImage& ungated, const QImage& picture) {
    if (ungated.isNull() || ungated.format() != QImage::Format_Grayscale8 || picture.size() != ungated.size()) return {};
    QImage out = ungated.copy();
    const int width = out.width(), height = out.height();
    for (int y = 0; y < height; ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < width; ++x) row[x] = uchar(std::max(0, 255 - (255 - row[x]) * lift));
    }
    clearFlat(out, picture);
    return out;
}

void stretchFaint(QImage& gray, const QImage& lifted, const QList<QRect>& areas) {
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8 || lifted.size() != gray.size()) return;
    for (const QRect& area : areas) {
        const QRect inside = area & gray.rect();
        if (inside.isEmpty()) continue;
        const std::vector<char> faint = faintLetters(gray, lifted, inside);
        const auto at = [&](int x, int y) { return faint[size_t(y - inside.top()) * inside.width() + x - inside.left()]; };
        std::array<int, 256> count{};
        int dark = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const uchar* row = lifted.constScanLine(y);
            const uchar* own = gray.constScanLine(y);
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (at(x, y)) ++count[row[x]];
                dark += own[x] < faintFrom;
            }
        }
        const int inked = std::accumulate(count.begin(), count.begin() + noInk, 0);
        if (inked < inside.height() * 2 || inked < dark) continue;
        // Stops below `noInk`: the counts up to it add up to `inked`.
        int darkest = 0;
        for (int seen = 0; (seen += count[darkest]) * 50 < inked;) ++darkest;
        const std::array<uchar, 256> map = blackAt(darkest);
        // Faint ground goes too: a banner's own rows that took the page's ground show as grey bars.
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const uchar* from = lifted.constScanLine(y);
            uchar* row = gray.scanLine(y);
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (at(x, y)) row[x] = map[from[x]];
                else if (from[x] == 255 && row[x] >= faintFrom) row[x] = 255;
        }
    }
}

bool scanLined(const QImage& gray) {
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8) return false;
    const int width = gray.width(), height = gray.height();
    const auto ink = [&](int x, int y) { return gray.constScanLine(y)[x] < 128; };
    qint64 runs = 0, gapped = 0, inked = 0, stemmed = 0;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height;) {
            if (!ink(x, y)) {
                ++y;
                continue;
            }
            const int top = y;
            while (y < height && ink(x, y)) ++y;
            ++runs;
            inked += y - top;
            if (y - top >= stemLength) stemmed += y - top;
            if (y + 1 < height && ink(x, y + 1)) ++gapped;
        }
    }
    if (runs == 0 || gapped < scanGaps * runs || stemmed >= stems * inked) return false;
    // Rows of ground one or two high between rows of ink: inside every line of scan lines, and only
    // between lines of ordinary text, so that small letters' close strokes are not taken for them.
    int inkedRows = 0, parted = 0, blank = 0;
    for (int y = 0; y < height; ++y) {
        const uchar* row = gray.constScanLine(y);
        if (std::none_of(row, row + width, [](uchar v) { return v < 128; })) {
            ++blank;
            continue;
        }
        if (inkedRows > 0 && blank > 0 && blank <= 2) ++parted;
        ++inkedRows;
        blank = 0;
    }
    return parted * 4 >= inkedRows;
}

void fillScanLines(QImage& gray) {
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8) return;
    // Bottom up, so each row takes the ink of the rows above it as they were.
    for (int y = gray.height() - 1; y > 0; --y) {
        uchar* row = gray.scanLine(y);
        for (int up = 1; up <= scanFill && y - up >= 0; ++up) {
            const uchar* above = gray.constScanLine(y - up);
            for (int x = 0; x < gray.width(); ++x) row[x] = std::min(row[x], above[x]);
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
