#pragma once
#include "mockups/Brand.h"

#include <QPainter>

// The product's web site in one direction: browser bar, navigation and a hero that differs per
// look. 1696 x 620 points; its copy is fixed English.
struct BoardSite {
    static constexpr QSizeF size{1696, 620};
    static inline const QString host = QStringLiteral("vornly.example.com");

    const Brand& brand;

    void paint(QPainter& p) const;
};
