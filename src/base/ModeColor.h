#pragma once
#include <QColor>

// A colour with one value for the dark appearance and one for the light appearance, picked each time
// it is resolved, so a change of appearance shows at the next repaint.
struct ModeColor {
    QColor dark, light;

    // sRGB components from 0 to 1; dark first.
    static ModeColor mode(double dr, double dg, double db, double da, double lr, double lg, double lb, double la);
    // Opaque, light first.
    static ModeColor dynamic(double lr, double lg, double lb, double dr, double dg, double db);
    // The same colour in both appearances.
    static ModeColor fixed(const QColor& c) { return {c, c}; }

    QColor resolve(bool darkAppearance) const { return darkAppearance ? dark : light; }
    // Against the appearance in effect on this thread (Appearances::dark()).
    QColor resolve() const;
};
