#pragma once
#include "mockups/Brand.h"

#include <QPainter>

// The product logo: the "1" mark on a disc and the name in the brand's display face.
struct BoardLogo {
    const Brand& brand;
    bool onBrand;  // placed on an accent-coloured area: the colours swap
    double size;   // font size
    QString name;

    QSizeF extent() const;
    void paint(QPainter& p, QPointF topLeft) const;
};
