/*
 * Builds dark and light colour pairs and picks one by the current appearance at each resolve().
 */
#include "base/ModeColor.h"

#include "base/Appearance.h"

ModeColor ModeColor::mode(double dr, double dg, double db, double da, double lr, double lg, double lb, double la) {
    return {QColor::fromRgbF(dr, dg, db, da), QColor::fromRgbF(lr, lg, lb, la)};
}

ModeColor ModeColor::dynamic(double lr, double lg, double lb, double dr, double dg, double db) {
    // Arguments come light first, but the struct stores dark first.
    return {QColor::fromRgbF(dr, dg, db), QColor::fromRgbF(lr, lg, lb)};
}

QColor ModeColor::resolve() const { return resolve(Appearances::dark()); }
