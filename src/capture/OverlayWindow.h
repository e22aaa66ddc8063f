#pragma once
#include <QWidget>

class QImage;
class QScreen;

// The full-screen window capture panels are shown in. One is kept, hidden, between captures with its
// drawing memory on both sides of the X connection, so showing the next capture makes no window and
// faults in no 8 MB; it is made again when the screen's size or pixel ratio changed. Override-
// redirect, never takes the keyboard focus and never activates the application. GUI thread only.
class OverlayWindow : public QWidget {
    Q_OBJECT
public:
    // A hidden window covering `screen`, for one panel until it is given back: the kept one when it is
    // free and fits, else a new one (kept when none is).
    static OverlayWindow* take(QScreen* screen);
    // Hidden again; kept for the next capture, or dropped when another is kept.
    void giveBack();
    // The drawing memory of a new window written while there is time to wait.
    void prime();

private:
    explicit OverlayWindow(QScreen* screen);
    bool fits(const QScreen* screen) const;
    void writeSlice();

    double ratio_ = 1.0;
    bool busy_ = false;
    bool primed_ = false;
    QImage* unwritten_ = nullptr;
    qsizetype written_ = 0;
};
