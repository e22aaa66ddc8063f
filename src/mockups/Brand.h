#pragma once
#include <QColor>
#include <QString>

// One of the three visual directions the boards present: everything that differs between them.
struct Brand {
    enum class Look { native, ink, signal };

    Look look;
    QString title;
    QString summary;
    bool dark;
    QColor base, side, raised, line, ink, ink2, ink3, accent, onAccent;
    QString display;  // heading and logo family; empty: the system font
    QString mono;     // figures such as timers; empty: the system font's monospaced design
    double windowRadius, cardRadius, rowRadius;
    double tracking;  // letter spacing as a fraction of the font size
};

// The three directions, each built once on first use. (A namespace of its own: `Brand::ink` is the
// primary text colour.)
namespace Brands {
const Brand& native();
const Brand& ink();     // reads the dark tokens once, when first built
const Brand& signal();
// "ink" and "signal" exactly; anything else is the native direction.
const Brand& forLook(const QString& look);
}
