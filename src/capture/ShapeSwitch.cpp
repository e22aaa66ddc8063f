/*
 * Builds a two-part switch whose selection follows the owner, not the click. A click runs pick,
 * which may call setShape, and the handler then applies shape_ again so the buttons match it.
 * setShape only changes the checked states and emits no click, so calling it from inside pick
 * cannot loop.
 */
#include "capture/ShapeSwitch.h"

#include "base/Palette.h"
#include "base/L.h"
#include "capture/HUDPaint.h"
#include "capture/OverlayStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

QFont segmentFont(bool selected) { return OverlayStyle::font(12, selected ? QFont::DemiBold : QFont::Medium); }

class Segment : public QAbstractButton {
public:
    explicit Segment(QWidget* parent) : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
        setCheckable(true);  // carries the selected state for accessibility
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        // An unselected segment paints no background, so the surface behind the switch shows
        // through.
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(Palette::hudPick());
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        }
        p.setFont(segmentFont(isChecked()));
        p.setPen(isChecked() ? Palette::pillInk() : Palette::caption());
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    // Limits clicks to the painted capsule, leaving out the corners of the rectangle. The
    // half-unit shift tests the centre of the pixel instead of its top-left corner.
    bool hitButton(const QPoint& pos) const override {
        const double r = height() / 2.0;
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(rect()), r, r);
        return capsule.contains(QPointF(pos) + QPointF(0.5, 0.5));
    }
};

}  // namespace

ShapeSwitch::ShapeSwitch(QWidget* parent) : HUDHitRegionView(parent) {
    for (MarkShape s : MarkShapes::allCases) {
        auto* b = new Segment(this);
        b->setText(label(s));
        b->setAccessibleName(label(s));
        b->setObjectName(QStringLiteral("shape-switch-") + MarkShapes::rawValue(s));
        connect(b, &QAbstractButton::clicked, this, [this, s] {
            pick(s);
            // The checkable button has already toggled itself when clicked arrives, so this undoes
            // the toggle if pick left shape_ unchanged.
            setShape(shape_);  // a click alone never moves the selection
        });
        segments_[std::size_t(s)] = b;
    }
    setSwitchWidth(int(std::max(minimumWidth(), 144.0)));
    // Must come after the loop, since setShape dereferences both segments.
    setShape(MarkShape::box);
}

QString ShapeSwitch::label(MarkShape shape) {
    return shape == MarkShape::box ? L("框选") : L("手绘");
}

// A widest label of 40.2 gives 80.4 + 44 = 124.4, rounded up to 125; one of 30 gives 104, which is
// raised to 112.
double ShapeSwitch::minimumWidthFor(double widestLabel) { return std::max(floor, std::ceil(2 * widestLabel + 40 + 4)); }

double ShapeSwitch::minimumWidth() {
    // Measured in the selected font, as either segment can be the selected one.
    const QFontMetricsF metrics(segmentFont(true));
    double widest = 0;
    for (MarkShape s : MarkShapes::allCases) widest = std::max(widest, metrics.horizontalAdvance(label(s)));
    return minimumWidthFor(widest);
}

void ShapeSwitch::setShape(MarkShape shape) {
    shape_ = shape;
    for (MarkShape s : MarkShapes::allCases) segments_[std::size_t(s)]->setChecked(s == shape);
}

void ShapeSwitch::setSwitchWidth(int width) {
    setFixedSize(width, switchHeight);
    // A width of 144 leaves 140 inside the margins: two segments 70 wide, at x = 2 and x = 72.
    const double inner = width - 4.0;
    segments_[0]->setGeometry(QRectF(2, 2, inner / 2, switchHeight - 4).toRect());
    segments_[1]->setGeometry(QRectF(2 + inner / 2, 2, inner / 2, switchHeight - 4).toRect());
}

QAbstractButton* ShapeSwitch::segment(MarkShape shape) const { return segments_[std::size_t(shape)]; }

