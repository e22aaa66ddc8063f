#pragma once
#include <QColor>
#include <QFont>

// Colours and fonts of the capture overlay and its heads-up display, in one place so they can follow
// the shared style roles. The display stays dark in both appearances.
namespace OverlayStyle {
QColor dim();         // veil over the frozen screen
QColor mark();        // drag preview
QColor hudBack();     // HUD surfaces
QColor hudPill();     // level pill
QColor hudLine();     // borders inside the HUD
QColor hudAccent();   // pill while listening
QColor hudWarn();     // pill while the microphone is off
QColor hudPick();     // selected segment
QColor hudShadow();
QColor bubbleText();
QColor pillInk();     // selected segment text
QColor caption();     // secondary text and button symbols

// The interface font at a pixel size (points are logical pixels) and weight.
QFont font(double pixelSize, QFont::Weight weight = QFont::Normal);
}
