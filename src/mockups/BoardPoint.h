#pragma once
#include "mockups/Brand.h"

#include <QPainter>
#include <optional>

// A still of the capture HUD at work over the marked-up fake page, 632 x 650 points; with `pasted`
// the moment after delivery instead.
struct BoardPoint {
    static constexpr QSizeF size{632, 650};

    const Brand& brand;
    int shown;                      // marks on the fake page
    std::optional<QString> heard;   // none: the sample instruction; empty: no bubble
    bool pasted;

    void paint(QPainter& p) const;

    // The recording pill alone, as the web-site and home mocks show it.
    static QSizeF miniPillSize(const Brand& brand);
    static void miniPill(QPainter& p, QPointF topLeft, const Brand& brand);
};

// A fixed-size mock drawn at `width`, scaled about its top-left corner: the text stays sharp because
// the painter scales, not a bitmap. Returns the height it takes.
double boardScaled(QPainter& p, QPointF at, QSizeF from, double width, const std::function<void(QPainter&)>& draw);
