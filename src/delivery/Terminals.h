#pragma once
#include "platform/Workspace.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

// Terminals take no pasted image: they get the quoted path of a PNG file written for them, pasted
// with Ctrl+Shift+V. Recognised by window class; an editor counts only while its integrated
// terminal has the focus.
namespace Terminals {
// Lower-case WM_CLASS names (class or instance) of terminal emulators.
const QSet<QString>& classes();
// Editors with an integrated terminal.
const QSet<QString>& editors();
// Whether this front window is a terminal; `focusInTerminal` is asked only for editors.
bool isTerminal(const FrontWindow& front, const std::function<bool()>& focusInTerminal);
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
