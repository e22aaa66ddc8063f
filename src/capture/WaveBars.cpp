/*
 * Draws a row of level bars that glide from their present heights to new ones. set records where
 * the bars stand, stores the new target and restarts the animation, whose ticks repaint through
 * shownHeight.
 */
#include "capture/WaveBars.h"

#include <QPainter>

WaveBars::WaveBars(QWidget* parent) : QWidget(parent), levels_(count, 0.0), from_(count, 0.0) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(int(groupWidth), int(groupHeight));
    ease_.setStartValue(0.0);
    ease_.setEndValue(1.0);
    ease_.setDuration(80);
    ease_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&ease_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void WaveBars::set(const QList<double>& levels, bool active, const QColor& color) {
    QList<double> shown;
    // Taken before the fields change, because shownHeight reads them; a change in mid-animation
    // then continues from the visible height without a jump.
    for (int i = 0; i < count; ++i) shown.append(shownHeight(i));
    const bool moved = levels != levels_ || active != active_;
    levels_ = levels;
    levels_.resize(count, 0.0);
    active_ = active;
    color_ = color;
    // A new colour alone repaints at once and leaves a running animation undisturbed.
    if (moved) {
        from_ = shown;
        ease_.stop();
        ease_.start();
    }
    update();
}

// A level of 0.5 gives 0.5 * 15 + 3 = 10.5; an inactive bar ignores its level.
double WaveBars::barHeight(int i) const { return active_ ? levels_.value(i) * span + flat : flat; }

double WaveBars::shownHeight(int i) const {
    if (ease_.state() != QAbstractAnimation::Running) return barHeight(i);
    const double t = ease_.currentValue().toDouble();
    return from_.value(i, flat) + (barHeight(i) - from_.value(i, flat)) * t;
}

void WaveBars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    for (int i = 0; i < count; ++i) {
        const double h = shownHeight(i);
        const QRectF bar(i * (barWidth + gap), (groupHeight - h) / 2, barWidth, h);
        p.drawRoundedRect(bar, barWidth / 2, barWidth / 2);
    }
}
