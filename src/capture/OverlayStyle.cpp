/*
 * Derives fonts from the body style, at a whole pixel size of at least 1.
 */
#include "capture/OverlayStyle.h"

#include "base/Typo.h"

namespace OverlayStyle {

QFont font(double pixelSize, QFont::Weight weight) {
    QFont f = Typo::body();
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(weight);
    return f;
}

}  // namespace OverlayStyle
