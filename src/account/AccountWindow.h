#pragma once
// The small standalone window that hosts the account pane; made on first show and kept for the life
// of the process. It grows to fit its content, never shrinks.
#include <QPointer>
#include <QWidget>

class AccountWindow {
public:
    static AccountWindow& shared();

    void show();
    void close();
    // The window when it was ever made.
    QWidget* window() const { return window_; }
    void fit(int contentHeight);

    // The height of a new window for a screen whose available height is `available` (none: no screen).
    static int initialHeight(std::optional<int> available);
    // The new frame height for `contentHeight`, or nothing when the window should keep its size.
    static std::optional<int> fittedHeight(int contentHeight, int chrome, int currentHeight, int available);

private:
    void make();
    QPointer<QWidget> window_;
};
