#pragma once
#include "capture/HUDHitRegionView.h"
#include "base/MarkShape.h"

#include <QAbstractButton>
#include <array>
#include <functional>

// Two segments, box then freehand, for the capture's mark shape. It only shows the model's shape and
// reports a click (also on the selected segment); the session's action changes the shape. Its
// surface and shadow are painted by the HUD behind it.
class ShapeSwitch : public HUDHitRegionView {
    Q_OBJECT
public:
    static constexpr int switchHeight = 30;
    static constexpr double floor = 112;

    explicit ShapeSwitch(QWidget* parent = nullptr);

    void setShape(MarkShape shape);
    MarkShape shape() const { return shape_; }
    void setSwitchWidth(int width);
    QAbstractButton* segment(MarkShape shape) const;

    std::function<void(MarkShape)> pick = [](MarkShape) {};

    // The narrowest width at which both labels of the interface language fit, at 12-pt semibold.
    static double minimumWidth();
    // max(112, ceil(2 * widest label + 44)): 10 pt padding per side of each segment, 2 pt outside.
    static double minimumWidthFor(double widestLabel);
    static QString label(MarkShape shape);

private:
    MarkShape shape_ = MarkShape::box;
    std::array<QAbstractButton*, 2> segments_{};
};
