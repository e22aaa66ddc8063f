#pragma once
#include <QPainter>

// The four icon candidates side by side, each with its title, caption and two Dock previews;
// 1416 points wide.
struct IconSheet {
    QSizeF size() const;
    void paint(QPainter& p) const;
};
