#pragma once
#include <QList>
#include <QPointF>
#include <QRectF>

// One thing the user pointed at: a box, a freehand stroke, or a click (zero-size rect).
// Coordinates are points of the captured screen, origin top-left, y down.
struct Mark {
    qint64 number = 0;
    QRectF rect;
    double at = 0;           // seconds since the capture's recording started; 0 without one
    QList<QPointF> stroke;   // freehand points in drawing order; empty for boxes and points

    enum class Kind { point, freehand, box };

    // Decided in this order wherever a mark is drawn or read.
    Kind kind() const {
        if (rect.width() == 0 && rect.height() == 0) return Kind::point;
        if (!stroke.isEmpty()) return Kind::freehand;
        return Kind::box;
    }
    bool isPoint() const { return kind() == Kind::point; }
    bool isFreehand() const { return kind() == Kind::freehand; }
    bool isBox() const { return kind() == Kind::box; }

    friend bool operator==(const Mark& a, const Mark& b) {
        return a.number == b.number && a.rect == b.rect && a.at == b.at && a.stroke == b.stroke;
    }
    friend bool operator!=(const Mark& a, const Mark& b) { return !(a == b); }
};
