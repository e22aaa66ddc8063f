#pragma once
#include "platform/Accessibility.h"
#include "platform/Workspace.h"
#include "base/Whereabouts.h"

#include <QSet>
#include <QString>
#include <optional>

// What the paste machinery knows about the place where the user is typing. Every query waits at most
// what its thread may wait for the accessibility bus (Accessibility::waitLimitMs), and anything
// unknown is none, false or unknown. What the accessibility thread read when the element took the
// focus is answered from there. While a paste is in flight the target may be waiting for our
// clipboard data, which only the main thread serves: then nothing else is asked of the target.
namespace FocusTarget {
enum class Typing { yes, no, unknown };

// The title fragment and web domain of our own web assistant, whose input box keeps its own undo.
inline const QString makerTitle = QStringLiteral("Dovrin AI");
inline const QString makerDomain = QStringLiteral("dovrin.ai");

const QSet<QString>& textRoles();
// Our paste keystroke went out; the paste counts as in flight for `inFlightMs`.
inline constexpr int inFlightMs = 1500;
void pasteSent();
bool pasteInFlight();
void clearPasteInFlight();  // tests
// The active top-level window.
std::optional<quint64> focusedWindow();
// The focused element of the front application; none without accessibility. Any thread.
std::optional<AxElement> focused();
// The process of the front window, 0 when it does not tell. Any thread.
qint32 frontPid();
std::optional<QString> string(const AxElement& element, Accessibility::Attribute which);
// The focused element calls itself a terminal (an editor's integrated terminal).
bool inTerminal();
// The role of the focused element.
std::optional<QString> focusedRole();
// The address of the web page around the focused element (or the one given): scheme, host and path only.
std::optional<QString> pageURL();
std::optional<QString> pageURL(const std::optional<AxElement>& element);
bool isKestuAIInput(const std::optional<AxElement>& element);
Typing canType();
std::optional<Whereabouts> whereabouts();
// The same of a front window and its focused element read before.
std::optional<Whereabouts> whereabouts(const std::optional<FrontWindow>& front, const std::optional<AxElement>& element);
// The text of the focused input box.
std::optional<QString> focusedText();

// Pure helpers, exposed for tests.
std::optional<QString> cleanPageAddress(const QString& raw);
std::optional<QString> shortTitle(const QString& title, const QString& app);
}
