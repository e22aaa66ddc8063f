#pragma once
#include "mockups/Brand.h"

#include <QPainter>

// An instruction whose numbered lines lead with their mark's badge.
struct BoardMarkedText {
    QString text;
    const Brand& brand;
    double size;  // font size

    double height(double width) const;
    void paint(QPainter& p, QPointF topLeft, double width) const;
};
