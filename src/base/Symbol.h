#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// The interface's own symbols: resources/symbols/<name>.svg in the data folder, drawn in black and
// tinted here by the colour of the place that shows them. The desktop's icon theme is never used.
// GUI thread only.
namespace Symbol {
// Draws the symbol fitted into `box` (aspect ratio kept, centred) in `color`; nothing when it is missing.
void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color);
// The symbol at `side` logical pixels for a device pixel ratio.
QPixmap pixmap(const QString& name, int side, const QColor& color, qreal dpr);
}
