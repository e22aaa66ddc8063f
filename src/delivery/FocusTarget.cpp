#include "delivery/FocusTarget.h"

#include "delivery/DeliveryHooks.h"
#include "delivery/EditDiff.h"
#include "platform/Workspace.h"

#include <QUrl>

#include <atomic>
#include <unistd.h>

namespace {
using A = Accessibility::Attribute;
Accessibility& ax() { return Accessibility::shared(); }
// Milliseconds since the epoch; none below zero. Read by the edit watch's thread too.
std::atomic<qint64> inFlightUntil{-1};
}

namespace FocusTarget {

const QSet<QString>& textRoles() {
    static const QSet<QString> roles{"text", "entry", "combo box", "editbar"};
    return roles;
}

void pasteSent() { inFlightUntil = DeliveryHooks::shared().now().toMSecsSinceEpoch() + inFlightMs; }

bool pasteInFlight() {
    const qint64 until = inFlightUntil;
    return until >= 0 && DeliveryHooks::shared().now().toMSecsSinceEpoch() < until;
}

void clearPasteInFlight() { inFlightUntil = -1; }

std::optional<quint64> focusedWindow() {
    const auto front = Workspace::shared().front();
    return front ? std::optional(front->window) : std::nullopt;
}

qint32 frontPid() {
    const auto front = Workspace::shared().front();
    return front ? front->pid : 0;
}

std::optional<AxElement> focused() {
    const qint32 pid = frontPid();
    if (!ax().trusted()) return std::nullopt;
    if (pid == qint32(getpid())) return std::nullopt;
    if (pid <= 0) return ax().focused();
    // Only the front application's own focus events count: a program in the background (a clipboard
    // manager's list taking our new item) may say it has the focus too.
    if (auto element = ax().focusedIn(pid)) return element;
    if (pasteInFlight()) return std::nullopt;
    // No focus event from the front application (it may not speak accessibility at all, like xterm,
    // or was focused before we listened): ask it.
    return ax().seekFocus(pid);
}

// What the accessibility thread read when the element took the focus (its role and names, not its
// text, which changes) is not asked again: the application may be busy (a browser building its
// tree) just when a paste needs the answer.
std::optional<QString> string(const AxElement& element, Accessibility::Attribute which) {
    if (which != A::value || pasteInFlight())
        if (auto known = ax().knownAttribute(element, which)) return known;
    return pasteInFlight() ? std::nullopt : ax().attribute(element, which);
}

std::optional<QString> focusedRole() {
    const auto element = focused();
    return element ? string(*element, A::role) : std::nullopt;
}

bool inTerminal() {
    const auto element = focused();
    if (!element) return false;
    if (string(*element, A::role) == QStringLiteral("terminal")) return true;
    for (A which : {A::description, A::name, A::help}) {
        const QString text = string(*element, which).value_or(QString()).toLower();
        if (text.contains("terminal") || text.contains(QStringLiteral("终端")) || text.contains(QStringLiteral("終端")))
            return true;
    }
    return false;
}

std::optional<QString> cleanPageAddress(const QString& raw) {
    QUrl url(raw, QUrl::StrictMode);
    if (!url.isValid() || !url.scheme().startsWith("http")) return std::nullopt;
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

std::optional<QString> pageURL() { return pageURL(focused()); }

std::optional<QString> pageURL(const std::optional<AxElement>& element) {
    if (!element || pasteInFlight()) return std::nullopt;
    const auto raw = ax().documentUrl(*element, 40);
    return raw ? cleanPageAddress(*raw) : std::nullopt;
}

bool isKestuAIInput(const std::optional<AxElement>& element) {
    const auto front = Workspace::shared().front();
    if (front && front->title.contains(makerTitle)) return true;
    if (!element || string(*element, A::domId) != QStringLiteral("input")) return false;
    const auto page = pageURL();
    if (!page) return false;
    const QUrl url(*page);
    return url.host().endsWith(makerDomain) && (url.path() == "/ai" || url.path().startsWith("/ai/"));
}

Typing canType() {
    if (!ax().trusted()) return Typing::unknown;
    const auto element = focused();
    if (!element) return Typing::unknown;
    if (textRoles().contains(string(*element, A::role).value_or(QString()))) return Typing::yes;
    if (pasteInFlight()) return Typing::unknown;
    return ax().editable(*element).value_or(false) ? Typing::yes : Typing::no;
}

std::optional<QString> shortTitle(const QString& title, const QString& app) {
    if (title.isEmpty() || title == app) return std::nullopt;
    const QStringList chars = EditDiff::characters(title);
    if (chars.size() <= 60) return title;
    return chars.mid(0, 60).join(QString()) + QStringLiteral("…");
}

std::optional<Whereabouts> whereabouts() { return whereabouts(Workspace::shared().front(), focused()); }

std::optional<Whereabouts> whereabouts(const std::optional<FrontWindow>& front, const std::optional<AxElement>& element) {
    if (!front) return std::nullopt;
    Whereabouts w;
    w.app = front->appName().isEmpty() ? QStringLiteral("?") : front->appName();
    w.title = shortTitle(front->title, w.app);
    w.url = pageURL(element);
    return w;
}

std::optional<QString> focusedText() {
    const auto element = focused();
    return element ? string(*element, A::value) : std::nullopt;
}
}
