#include "capture/MarkDrawing.h"

#include "capture/FigureLang.h"
#include "capture/FigureStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace MarkDrawing {
namespace {

constexpr double lineWidth = 3;
constexpr double boxRadius = 3;
constexpr double dotRadius = 7;
constexpr double badge = 26;
constexpr double fontSize = 15;
constexpr double pillInset = 10;
constexpr double pillHeight = 26;
constexpr double pillPadding = 8;

// Text is laid out at its design size and scaled by the painter, so fractional scales keep the
// exact proportions of the drawing instead of a rounded pixel size. `top` is the top of the capitals.
void drawText(QPainter& painter, const QString& text, const QFont& font, QPointF top, double scale,
              const QColor& color) {
    const QFontMetricsF metrics(font);
    painter.save();
    painter.translate(top);
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPointF(0, metrics.capHeight()), text);
    painter.restore();
}

// Width of the text, and the height of a box around it whose middle is the middle of its capitals:
// centring that box centres digits and CJK glyphs whatever line gap the font carries.
QSizeF measure(const QString& text, const QFont& font, double scale) {
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text) * scale, metrics.capHeight() * scale);
}

void drawBadge(QPainter& painter, qint64 number, QPointF anchor, double s) {
    const double d = badge * s, r = d / 2;
    // Never across the top or left edge; the right and bottom edges may cut it.
    const QPointF centre(std::max(anchor.x(), r), std::max(anchor.y(), r));
    painter.setPen(Qt::NoPen);
    painter.setBrush(FigureStyle::mark());
    painter.drawEllipse(centre, r, r);

    const QString digits = QString::number(number);
    const QFont font = FigureStyle::badgeFont(fontSize);
    const QSizeF size = measure(digits, font, s);
    drawText(painter, digits, font, centre - QPointF(size.width() / 2, size.height() / 2), s,
             FigureStyle::markText());
}

}  // namespace

QPen strokePen(double scale) {
    QPen pen(FigureStyle::mark(), lineWidth * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

QPainterPath freehand(const QList<QPointF>& stroke, double scale, QPointF offset) {
    QPainterPath path;
    if (stroke.isEmpty()) return path;
    QList<QPointF> p;
    p.reserve(stroke.size());
    for (const QPointF& q : stroke) p.append((q - offset) * scale);
    path.moveTo(p.first());
    if (p.size() == 2) {
        path.lineTo(p[1]);
    } else if (p.size() > 2) {
        // Curves through the midpoints, with the real points as controls: smooth, no overshoot.
        for (qsizetype i = 0; i + 2 < p.size(); ++i) path.cubicTo(p[i + 1], p[i + 1], (p[i + 1] + p[i + 2]) / 2);
        path.lineTo(p.last());
    }
    return path;
}

void draw(QPainter& painter, const Mark& mark, double scale, QPointF offset) {
    const double s = scale, d = badge * s;
    const QRectF r((mark.rect.x() - offset.x()) * s, (mark.rect.y() - offset.y()) * s, mark.rect.width() * s,
                   mark.rect.height() * s);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QPointF anchor = r.topLeft();
    switch (mark.kind()) {
    case Mark::Kind::point:
        painter.setPen(Qt::NoPen);
        painter.setBrush(FigureStyle::mark());
        painter.drawEllipse(QRectF(r.x() - dotRadius * s, r.y() - dotRadius * s, 2 * dotRadius * s, 2 * dotRadius * s));
        anchor = QPointF(r.x() + 0.75 * d, r.y() - 0.75 * d);
        break;
    case Mark::Kind::freehand:
        painter.setPen(strokePen(s));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(freehand(mark.stroke, s, offset));
        break;
    case Mark::Kind::box:
        painter.setPen(strokePen(s));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(r, boxRadius * s, boxRadius * s);
        break;
    }
    drawBadge(painter, mark.number, anchor, s);
    painter.restore();
}

QRectF extent(const Mark& mark) {
    QRectF r = mark.rect;
    for (const QPointF& p : mark.stroke) r |= QRectF(p, QSizeF(0, 0));
    // The badge's far edge lies 1.25 badges from its anchor (a point mark's sits up and to the right);
    // its number may be a little wider than the disc.
    const double reach = 1.25 * badge + lineWidth + 2;
    return r.normalized().adjusted(-reach, -reach, reach, reach);
}

void drawFigure(QPainter& painter, qint64 figure, double scale, const QString& lang) {
    const double s = scale;
    const QString text = FigureLang::figureLabel(figure, lang);
    const QFont font = FigureStyle::labelFont(fontSize, lang);
    const QSizeF size = measure(text, font, s);
    const QRectF pill(pillInset * s, pillInset * s, size.width() + 2 * pillPadding * s, pillHeight * s);

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FigureStyle::figureBack());
    painter.drawRoundedRect(pill, pillHeight / 2 * s, pillHeight / 2 * s);
    drawText(painter, text, font, QPointF(pill.x() + pillPadding * s, pill.center().y() - size.height() / 2), s,
             FigureStyle::figureText());
    painter.restore();
}
}
