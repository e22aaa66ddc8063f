#pragma once
#include <QPainter>
#include <QSizeF>

// The sample screenshot of the mock history designs: a small light settings window of an imaginary
// application on its account page, numbered marks on what the capture's text talks about. Variant 1
// marks the title and the save button, 2 the nickname field and the save button, 3 the sidebar item
// "通知"; any other value shows no marks. Always light. 640 x 400 points.
struct FakeShot {
    static constexpr QSizeF size{640, 400};
    int variant = 0;

    void paint(QPainter& p) const;
};
