#pragma once
#include "mockups/Brand.h"

#include <QPainter>

// The history window as the signal direction sees it: an icon rail in the brand colour and a grid
// of capture cards. 1040 x 650 points.
struct BoardWindowSignal {
    static constexpr QSizeF size{1040, 650};
    const Brand& brand;
    void paint(QPainter& p) const;
};
