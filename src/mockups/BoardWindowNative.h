#pragma once
#include "mockups/Brand.h"

#include <QPainter>

// The history window as the native direction sees it: a floating glass sidebar and a plain list.
// 1040 x 650 points.
struct BoardWindowNative {
    static constexpr QSizeF size{1040, 650};
    static inline const QString sampleName = QStringLiteral("林晓雨");  // the footer's invented account
    const Brand& brand;
    void paint(QPainter& p) const;
};
