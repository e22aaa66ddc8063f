#pragma once
#include <QWidget>

// A HUD control that takes clicks: every press, drag and release inside its frame stays with it,
// in the gaps between its buttons and on disabled buttons too, so none becomes a mark. Everything
// else in the HUD ignores mouse events, which Qt then hands up to the canvas.
class HUDHitRegionView : public QWidget {
    Q_OBJECT
public:
    explicit HUDHitRegionView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};
