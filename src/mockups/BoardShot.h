#pragma once
#include "mockups/BoardCopy.h"
#include "mockups/Brand.h"

#include <QPainter>
#include <optional>

// A mark around a piece of a mock: an accent outline 6 points out from `element` and the badge on
// the outline's top-left corner. No number: nothing is drawn.
void boardMark(QPainter& p, std::optional<int> n, const Brand& brand, const QRectF& element);
constexpr double boardMarkPad = 6;

// The sample screen being marked up: the profile page of somebody else's settings window, in its own
// light colours; only the marks take the brand's. 720 x 450 points.
struct BoardShot {
    static constexpr QSizeF size{720, 450};

    const Brand& brand;
    int variant;    // which elements carry marks
    int shown;      // how many of the variant's marks are visible yet
    BoardCopy c;    // fixed when the page is made

    BoardShot(const Brand& brand, int variant, int shown);

    // Where the page puts its parts, marks' padding included.
    struct Geometry {
        QRectF side3, title, nameField, emailField, save;  // the unpadded elements
        QList<QPair<int, QString>> marks;                  // number, element ("side3", "title", "name", "save")
    };
    Geometry geometry() const;
    void paint(QPainter& p) const;

private:
    Geometry walk(QPainter* p) const;
};
