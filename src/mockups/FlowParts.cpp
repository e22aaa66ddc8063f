/*
 * Supplies the shared pieces of the mock screens: wrapping text, filled panels, font helpers, a
 * step indicator and a scaling frame. WrappedText builds one and the same text block for measuring
 * and for painting, so the height it reports to a layout matches what it draws. The indicator and
 * the scaling frame hand MockWidget a size and a drawing callback that keeps its own copies of the
 * arguments.
 */
#include "mockups/FlowParts.h"

#include "base/Palette.h"
#include "base/Typo.h"
#include "ui/Text.h"

#include <QPainter>

#include <cmath>

namespace FlowParts {

WrappedText::WrappedText(const QString& text, const QFont& font, const QColor& colour, double lineSpacing)
    : text_(text), font_(font), colour_(colour), lineSpacing_(lineSpacing) {
    // sizeHint describes the unwrapped text; a layout learns the wrapped height by asking
    // heightForWidth once the width is settled.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

MockPaint::Text WrappedText::block(double width) const { return {text_, font_, colour_, lineSpacing_, width}; }

int WrappedText::heightForWidth(int width) const { return int(std::ceil(block(width).size().height())); }

QSize WrappedText::sizeHint() const {
    // Infinite width means no wrapping, so the preferred width is that of the longest unbroken
    // line.
    const QSizeF natural = block(std::numeric_limits<double>::infinity()).size();
    return {int(std::ceil(natural.width())), int(std::ceil(natural.height()))};
}

void WrappedText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    block(width()).draw(p, QPointF(0, 0));
}

Panel::Panel(Look look, QWidget* parent) : QWidget(parent), look_(std::move(look)) {}

void Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(rect());
    MockPaint::fill(p, MockPaint::rounded(all, look_.radius), look_.fill);
    if (look_.outline.isValid()) MockPaint::strokeInside(p, all, look_.radius, look_.outline, 1);
    if (look_.leadingRule) p.fillRect(QRectF(0, 0, 1, height()), Palette::line());
    if (look_.bottomRule) p.fillRect(QRectF(0, height() - 1, width(), 1), Palette::line());
}

QFont display(double pixels, double tracking) {
    return Text::tracked(Typo::font(QStringLiteral("Geist"), pixels, QFont::DemiBold), tracking);
}

QFont weighted(QFont font, QFont::Weight weight) {
    font.setWeight(weight);
    return font;
}

MockWidget* pageIndicator(int steps, int current) {
    constexpr double longSide = 24, shortSide = 6, gap = 6, height = 4;
    // One long mark plus a gap and a short mark for each other step: 3 steps give 24 + 2 * 12 =
    // 48.
    const double width = longSide + (steps - 1) * (shortSide + gap);
    return new MockWidget(QSizeF(width, height), [=](QPainter& p) {
        double x = 0;
        for (int i = 0; i < steps; ++i) {
            const double w = i == current ? longSide : shortSide;
            MockPaint::fill(p, MockPaint::rounded(QRectF(x, 0, w, height), -1), i == current ? Palette::accent() : Palette::lineStrong());
            x += w + gap;
        }
    });
}

MockWidget* scaledPicture(QSizeF size, double scale, MockPaint::Draw draw) {
    return new MockWidget(size * scale, [=](QPainter& p) {
        // The callback keeps drawing in its own unscaled coordinates.
        p.scale(scale, scale);
        draw(p);
    });
}

}  // namespace FlowParts
