#pragma once
#include <QString>

// `--snapshot OUT`: the tray panel over the screenshot folder, drawn off screen at device pixel ratio 2
// with its grid at full height; DOVR_PICK picks that many of the newest shots first.
namespace PanelSnapshot {
int run(const QString& output);
}
