/*
 * Paints the light/dark switch by hand and flips its value on a click. A click goes through next()
 * and setValue() and only then emits picked(), while setValue() called from outside changes the
 * display without a signal. paintEvent() reads nothing but value_ and the palette, so a repaint is
 * enough to show a change.
 */
#include "window/AppearanceToggle.h"

#include "base/L.h"
#include "base/Palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
void drawSun(QPainter& p, QPointF c, const QColor& colour) {
    p.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 2.4, 2.4);
    // Eight rays, 45 degrees apart, each from radius 3.9 to 5.3, clear of the disc at 2.4.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(c + d * 3.9, c + d * 5.3);
    }
}

void drawMoon(QPainter& p, QPointF c, const QColor& colour) {
    QPainterPath moon, bite;
    moon.addEllipse(c + QPointF(-0.6, 0.4), 4.4, 4.4);
    bite.addEllipse(c + QPointF(1.6, -1.6), 3.6, 3.6);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The crescent is a disc with a second, shifted disc cut out of it. Like drawSun(), this
    // leaves its pen and brush set on the painter, so callers set their own again.
    p.drawPath(moon.subtracted(bite));
    p.drawEllipse(c + QPointF(3.6, 1.9), 0.7, 0.7);  // a star
}
}  // namespace

AppearanceToggle::AppearanceToggle(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(58, 28);
    setValue(Appearance::light);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The value changes before the signal, so a listener that asks value() gets the new one.
        setValue(next(value_));
        emit picked(value_);
    });
}

Appearance AppearanceToggle::next(Appearance current) {
    return current == Appearance::light ? Appearance::dark : Appearance::light;
}

QString AppearanceToggle::label(Appearance current) {
    // Names what a press will do, not the present state, and has to agree with next().
    return current == Appearance::light ? L("切换到深色") : L("切换到浅色");
}

void AppearanceToggle::setValue(Appearance value) {
    value_ = value;
    setText(label(value));
    setToolTip(label(value));
    setAccessibleName(label(value));
    update();
}

void AppearanceToggle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward, so the one-pixel outline drawn at the end falls on whole pixels and
    // isn't clipped.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::well());
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    QColor faint = Palette::ink2();
    // Scales the colour's own alpha: 0.5 would become 0.36.
    faint.setAlphaF(faint.alphaF() * 0.72);
    const QPointF sun(6 + 6, height() / 2.0), moon(width() - 12, height() / 2.0);
    drawSun(p, sun, faint);
    drawMoon(p, moon, faint);

    const bool light = value_ == Appearance::light;
    // At width 58 the knob centres on 14.5 or 43.5. Its radius of 10.5 covers the faint icon at 12
    // or 46, which is why the icons are painted first. Any value but light puts it over the moon.
    const QPointF knob(width() / 2.0 + (light ? -14.5 : 14.5), height() / 2.0);
    QColor shadow = Palette::cardShadow();
    shadow.setAlphaF(shadow.alphaF() * 0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // Centred 2 below the knob, the shadow ends at 14 + 2 + 12 = 28, exactly the widget's height.
    p.drawEllipse(knob + QPointF(0, 2), 12, 12);
    p.setBrush(Palette::surface());
    p.setPen(QPen(Palette::line(), 1));
    p.drawEllipse(knob, 10.5, 10.5);
    if (light) drawSun(p, knob, Palette::ink());
    else drawMoon(p, knob, Palette::ink());

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Palette::line(), 1));
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
}
