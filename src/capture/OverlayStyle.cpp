#include "capture/OverlayStyle.h"

#include "capture/FigureStyle.h"

#include <QApplication>

namespace OverlayStyle {

QColor dim() { return QColor(0, 0, 0, qRound(0.16 * 255)); }
QColor mark() { return FigureStyle::mark(); }
QColor hudBack() { return QColor(0x30, 0x3F, 0x49); }
QColor hudPill() { return QColor(0x27, 0x35, 0x3F); }
QColor hudLine() { return QColor(255, 255, 255, qRound(0.18 * 255)); }
QColor hudAccent() { return QColor(0xFF, 0x7B, 0x32); }
QColor hudWarn() { return QColor(0xF5, 0xA5, 0x24); }
QColor hudPick() { return QColor(0x4A, 0x54, 0x61); }
QColor hudShadow() { return QColor(0, 0, 0, qRound(0.32 * 255)); }
QColor bubbleText() { return QColor(0xF7, 0xF1, 0xE7); }
QColor pillInk() { return QColor(0xF7, 0xF1, 0xE7); }
QColor caption() { return QColor(0xC5, 0xCD, 0xD0); }

QFont font(double pixelSize, QFont::Weight weight) {
    FigureStyle::registerFonts();
    QFont f = QApplication::font();
    f.setFamilies({f.family(), QStringLiteral("Noto Sans CJK SC")});
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(weight);
    return f;
}

}  // namespace OverlayStyle
