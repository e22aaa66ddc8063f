#pragma once
#include <QPointer>
#include <QWidget>

// The one help window, made on first use and kept: closing only hides it.
class HelpWindow {
public:
    static HelpWindow& shared();
    void show();
    QWidget* window() const { return window_; }
    static void contactSupport();

private:
    QPointer<QWidget> window_;
};
