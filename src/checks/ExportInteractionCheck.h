#pragma once
#include "app/Mode.h"

#include <QStringList>
#include <qcoro/qcorotask.h>

#include <any>
#include <optional>

// `--export-ui-check`: an operator's window over a fixture folder of screenshots. Picking thumbnails
// copies them as the gallery does; "检查复制文件" then says whether the clipboard holds only checked
// export copies. Runs until the window is closed.
namespace ExportInteractionCheck {
// DUZIVO_SHOTS_DIR must name the dated audit fixture; otherwise the run ends with status 2, no window.
std::optional<std::any> precondition(const Mode::Call& call);
QCoro::Task<int> run(Mode::Call call);
// Only PNG files that exist under the real export root, links resolved; never an empty list.
bool validate(const QStringList& paths, const QString& exportRoot);
}
