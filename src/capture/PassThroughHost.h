#pragma once
#include <QList>
#include <QWidget>

class HintModel;
class HUDHitRegionView;
class PointHUD;

// The strip along the bottom of the canvas that shows the heads-up display. Only its hit regions
// take clicks; everywhere else the press, drag and release go on to the canvas (the host and the
// HUD's passive parts ignore mouse events, and Qt propagates ignored ones to the parent).
class PassThroughHost : public QWidget {
    Q_OBJECT
public:
    static constexpr int stripHeight = 400;

    PassThroughHost(HintModel* model, QWidget* canvas);

    PointHUD* hud() const { return hud_; }
    // The visible regions under the host, depth first in child order, not searched inside a region.
    QList<HUDHitRegionView*> hitRegions() const;
    // Point in the canvas's coordinates: the widget that takes a click there, or none when the
    // click belongs to the canvas.
    QWidget* hitTest(QPoint inCanvas);

private:
    PointHUD* hud_;
};
