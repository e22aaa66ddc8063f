#pragma once
#include "mockups/Brand.h"

#include <QPainter>

// A numbered mark: the number on an accent disc `size` across.
struct BoardBadge {
    int n;
    const Brand& brand;
    double size;

    void paint(QPainter& p, QPointF topLeft) const;
};
