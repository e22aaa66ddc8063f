/*
 * Lays the four icon candidates out in equal columns: large icon, title, caption, then a light and
 * a dark Dock strip. size measures the texts to find the tallest column, and paint walks down each
 * column with the same steps, so columnHeight and paint have to change together.
 */
#include "mockups/IconSheet.h"

#include "mockups/IconArt.h"
#include "mockups/MockPaint.h"

#include <QLinearGradient>

namespace {

constexpr double column = 300, gap = 40, margin = 48;

struct Copy {
    const char* title;
    const char* caption;
};

Copy copyOf(IconConcept c) {
    switch (c) {
    case IconConcept::qing: return {"A 青墨圆相", "青墨底上一笔橙色圆相，起笔圆润，收笔散成飞白"};
    case IconConcept::dot: return {"B 圈一点", "圆相圈住一颗发光的橙点：圈出你指的那一处"};
    case IconConcept::paper: return {"C 宣纸朱印", "宣纸上一笔墨色圆相，右下盖一方朱印「潮」，贴就是盖章"};
    case IconConcept::orange: return {"D 橙底墨圆", "整块信号橙上一笔青墨圆相，程序坞里最跳"};
    }
    return {"", ""};
}

MockPaint::Text title(IconConcept c) {
    return {QString::fromUtf8(copyOf(c).title), MockPaint::font({}, 22, QFont::Bold), QColor(0x1D, 0x1D, 0x1F)};
}

// Wraps at the column width, so a longer caption makes the column taller.
MockPaint::Text caption(IconConcept c) {
    return {QString::fromUtf8(copyOf(c).caption), MockPaint::font({}, 14, QFont::Normal), QColor(0x55, 0x55, 0x5D), 0, column};
}

void icon(QPainter& p, IconConcept c, QPointF at, double side) {
    const IconArt art{c};
    // The art always draws in its 1024 space; the painter is scaled to the wanted side, so at 64
    // one unit becomes 1/16.
    MockPaint::scaled(p, at, IconArt::size, side, [&](QPainter& q) { art.paint(q); });
}

// A Dock strip: three stand-in apps, the icon at 64 and at 32 points.
void dock(QPainter& p, IconConcept c, QPointF at, bool dark) {
    const QRectF r(at, QSizeF(column, 84));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, dark ? QColor(0x1E, 0x24, 0x2C) : QColor(0xC9, 0xD3, 0xE6));
    g.setColorAt(1, dark ? QColor(0x2C, 0x24, 0x30) : QColor(0xE8, 0xD9, 0xCF));
    p.fillRect(r, g);
    double x = r.left() + 16;
    for (int i = 0; i < 3; ++i) {
        // Each item is centred on the strip's middle line by half its own side: 26 for 52, 32 for
        // 64, 16 for 32.
        MockPaint::fill(p, MockPaint::rounded(QRectF(x, r.center().y() - 26, 52, 52), 14), dark ? QColor(0x3A, 0x3F, 0x47) : Qt::white);
        x += 52 + 10;
    }
    icon(p, c, QPointF(x, r.center().y() - 32), 64);
    x += 64 + 10;
    icon(p, c, QPointF(x, r.center().y() - 16), 32);
}

double columnHeight(IconConcept c) {
    // The three gaps of 16 match those in paint, and 2 * 84 is the pair of Dock strips.
    return column + 16 + title(c).size().height() + 16 + caption(c).size().height() + 16 + 2 * 84;
}

}  // namespace

QSizeF IconSheet::size() const {
    double h = 0;
    for (IconConcept c : IconConcepts::all) h = std::max(h, columnHeight(c));
    // 2 * 48 + 4 * 300 + 3 * 40 = 1416 wide. All columns get the height of the tallest, rounded up
    // to a whole number.
    return {margin * 2 + 4 * column + 3 * gap, std::ceil(h + margin * 2)};
}

void IconSheet::paint(QPainter& p) const {
    p.fillRect(QRectF(QPointF(0, 0), size()), QColor(0xED, 0xED, 0xF0));
    double x = margin;
    for (IconConcept c : IconConcepts::all) {
        double y = margin;
        icon(p, c, QPointF(x, y), column);
        y += column + 16;
        const MockPaint::Text t = title(c);
        t.draw(p, QPointF(x, y));
        y += t.size().height() + 16;
        const MockPaint::Text cap = caption(c);
        cap.draw(p, QPointF(x, y));
        y += cap.size().height() + 16;
        const QRectF strips(x, y, column, 2 * 84);
        // One clip around both strips rounds only the outer corners of the pair and leaves the
        // seam between them straight.
        MockPaint::clipped(p, MockPaint::rounded(strips, 12), [&](QPainter& q) {
            dock(q, c, strips.topLeft(), false);
            dock(q, c, strips.topLeft() + QPointF(0, 84), true);
        });
        x += column + gap;
    }
}
