/*
 * Fills the whole column first, then draws the line over its leftmost pixels.
 */
#include "onboarding/PaneColumn.h"

#include "base/Palette.h"

#include <QPainter>

void PaneColumn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Palette::surface());
    p.fillRect(QRect(0, 0, 1, height()), Palette::line());
}
