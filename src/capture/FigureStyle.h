#pragma once
#include <QColor>
#include <QFont>
#include <QString>

// Colours and fonts of the figure: marks, badges and the label pill. They come from shipped fonts
// only, so a figure looks the same on every machine.
namespace FigureStyle {
QColor mark();        // outlines, strokes, dots, badges
QColor markText();    // badge digits
QColor figureBack();  // label pill
QColor figureText();  // label text

// Bold fonts at a pixel size; CJK languages get the Noto CJK face of their region.
QFont badgeFont(double pixelSize);
QFont labelFont(double pixelSize, const QString& lang);
// Registers the shipped font files once per process; safe from any thread.
void registerFonts();
}
