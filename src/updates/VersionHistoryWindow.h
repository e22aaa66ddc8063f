#pragma once
#include <QPointer>
#include <QWidget>

// "版本记录": the shipped release notes, newest first, the running version marked "当前". Made once and
// kept; closing only hides it. Main thread only.
class VersionHistoryWindow {
public:
    static VersionHistoryWindow& shared();
    // Opens or raises the window; a window the user moved keeps its place while it is open.
    void show();
    QWidget* window() const { return window_; }

    // The window's content (also drawn by tests).
    static QWidget* makeView();

private:
    QPointer<QWidget> window_;
};
