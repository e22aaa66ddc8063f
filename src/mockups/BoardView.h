#pragma once
#include "mockups/Brand.h"

#include <QPainter>

// A whole brand board: header with the direction's name, colours and display face; the web site;
// the history window beside the capture HUD. 1760 points wide.
struct BoardView {
    const Brand& brand;

    QSizeF size() const;
    void paint(QPainter& p) const;
};
