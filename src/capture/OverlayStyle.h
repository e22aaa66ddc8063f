#pragma once
#include <QFont>

// The text of the capture overlay's heads-up display: the interface's system font (with the CJK
// fallback of the body style) at a pixel size and weight.
namespace OverlayStyle {
QFont font(double pixelSize, QFont::Weight weight = QFont::Normal);
}
