#pragma once
#include "platform/Workspace.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

// The keystroke that pastes where the user is typing. A plain Ctrl+V reaches a shell as a control
// character, so terminals get the key they bind to paste by default.
enum class PasteKey {
    controlV,
    controlShiftV,
    shiftInsert,  // classic X terminals; it pastes the primary selection there
};

// Terminals take no pasted image: they get the quoted path of a PNG file written for them. Recognised
// by window class, or by a focused element whose role is "terminal"; an editor counts only while
// its integrated terminal has the focus.
namespace Terminals {
// Lower-case WM_CLASS names (class or instance) of terminal emulators, with their paste key.
const QHash<QString, PasteKey>& classes();
// Editors with an integrated terminal.
const QSet<QString>& editors();
// The paste key of this front window. `focusInTerminal` is asked only for editors, `focusedRole`
// only for windows not in the tables.
PasteKey pasteKey(const FrontWindow& front, const std::function<bool()>& focusInTerminal,
                  const std::function<std::optional<QString>()>& focusedRole);
// The paste key of the front window now.
PasteKey frontKey();
// Whether the front window is a terminal now.
bool front();

// Where the files go: a private folder inside the per-user private temporary folder.
QString folder();
// Writes the bytes to a new file there and returns the path to type, quoted for the shell; none
// when the file cannot be written.
std::optional<QString> path(const QByteArray& bytes, const QString& ext);
// Removes files older than 7 days.
void prune();

// Single-quoted for a POSIX shell: nothing in the path can expand or end the command.
QString quoted(const QString& path);
// Text safe to paste at a prompt: no leading or trailing line breaks, inner ones become blanks, so
// nothing runs before the user presses Return.
QString flattened(const QString& text);
}
