#pragma once
#include <QWidget>

// The screenshot gallery's panel window: frameless, at pop-up menu level, never takes the focus from
// the application the user is in. Without a compositing manager its rounded corners are a window
// shape, so they stay clear instead of turning black.
class ShotWindow : public QWidget {
public:
    // `takes`: a tool window the window manager keeps above the others, which takes the keyboard
    // while it shows (the tray panel's Esc and Space).
    enum class Keyboard { never, takes };
    explicit ShotWindow(QWidget* parent = nullptr);
    explicit ShotWindow(Keyboard keyboard, QWidget* parent = nullptr);

    // Rounds the window's corners with radius `radius` points (0: square).
    void setCornerRadius(int radius);
    // A rounded rectangle of radius `radius` filling `size`: the window's shape.
    static QRegion roundedMask(QSize size, int radius);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int radius_ = 0;
};
