#pragma once
#include "mockups/Brand.h"

#include <QPainter>

// The history window as the ink direction sees it: tabs and a timeline of today's captures.
// 1040 x 650 points.
struct BoardWindowInk {
    static constexpr QSizeF size{1040, 650};
    const Brand& brand;
    void paint(QPainter& p) const;
};
