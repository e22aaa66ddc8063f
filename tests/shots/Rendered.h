#pragma once
// Lines of text drawn the way a screen shows them, for masking tests.
#include "base/BrandFonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

struct DrawnLine {
    QString text;
    QPoint at;  // top-left of the line box
    int px = 32;
    bool cjk = false;
    QColor ink = QColor(20, 20, 20);
};

inline QFont lineFont(const DrawnLine& line) {
    BrandFonts::registerAll();
    QFont font(line.cjk ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("Geist"));
    font.setPixelSize(line.px);
    return font;
}

// On a `ground` with white `windows` on it.
inline QImage rendered(QSize size, const QList<DrawnLine>& lines, QColor ground = Qt::white, const QList<QRect>& windows = {}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    for (const QRect& window : windows) p.fillRect(window, Qt::white);
    for (const DrawnLine& line : lines) {
        p.setPen(line.ink);
        p.setFont(lineFont(line));
        p.drawText(line.at + QPoint(0, QFontMetrics(p.font()).ascent()), line.text);
    }
    return image;
}

// Where characters [from, from + count) of a drawn line lie.
inline QRect spanOf(const DrawnLine& line, int from, int count) {
    const QFontMetrics m(lineFont(line));
    const int x0 = m.horizontalAdvance(line.text.left(from));
    const int x1 = m.horizontalAdvance(line.text.left(from + count));
    return QRect(line.at.x() + x0, line.at.y(), x1 - x0, m.height());
}

// The share of the row through the middle of `r` that is masking grey.
inline double greyShare(const QImage& image, const QRect& r) {
    const int y = r.center().y();
    int grey = 0, all = 0;
    for (int x = r.left(); x <= r.right(); ++x, ++all)
        if (image.pixelColor(x, y) == QColor(0x8C, 0x8C, 0x8C)) ++grey;
    return all ? double(grey) / all : 0;
}

// A screen 5120 px wide with an address in small letters: read at full size, too small to be found once
// the picture is scaled down to 2000 px across, as figures for agents are.
struct SmallAddress {
    QImage image;
    QRect address;  // where it lies
};
inline SmallAddress smallAddress() {
    const DrawnLine line{QStringLiteral("owner: synthetic.person@example.test"), {2400, 120}, 16};
    return {rendered({5120, 400}, {line}), spanOf(line, 7, 29)};
}

// The share of the middle row of `where` (in pixels of a picture `from` wide) that is masking grey in
// `image`, a copy of that picture at any scale; smooth scaling blurs only the edges of a box.
inline double greyShareScaled(const QImage& image, const QRect& where, int from) {
    const double s = double(image.width()) / from;
    const QRect r = QRectF(where.x() * s, where.y() * s, where.width() * s, where.height() * s).toRect().adjusted(1, 0, -1, 0);
    const int y = r.center().y();
    int grey = 0, all = 0;
    for (int x = r.left(); x <= r.right(); ++x, ++all) {
        const QColor c = image.pixelColor(x, y);
        grey += std::abs(c.red() - 0x8C) < 8 && std::abs(c.green() - 0x8C) < 8 && std::abs(c.blue() - 0x8C) < 8;
    }
    return all ? double(grey) / all : 0;
}
