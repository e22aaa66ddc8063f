#pragma once
#include <QTextStream>
#include <qcoro/qcorotask.h>

// `--hud-hit-check`: builds the capture overlay on the main screen as a capture does and checks its
// click routing with the live view tree: the toolbar has exactly two hit regions; clicks across each
// (2 % to 98 % of its width) stay with the HUD, a click 20 pt past a region reaches the canvas; with
// the buttons disabled and no bubble, then enabled with the bubble. Prints one line. Status 0 when
// all passed; 1 with no screen or a failed layout wait; 8 without two regions or without the host;
// 9 when a region click reaches the canvas; 10 when the canvas beside a region does not.
namespace HUDHitCheck {
QCoro::Task<int> run();
QCoro::Task<int> run(QTextStream& out);
}
