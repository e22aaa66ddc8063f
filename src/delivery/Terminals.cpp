/*
 * Chooses the paste key for the front window and prepares what a terminal can accept: a quoted
 * file path or text on one line. The key comes from the window's names first, then from the focus.
 * path() ties the file side together: it makes sure the folder exists, prunes old files, writes
 * the new one and returns its name quoted.
 */
#include "delivery/Terminals.h"

#include "base/Paths.h"
#include "base/StoredFile.h"
#include "delivery/FocusTarget.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Besides the ASCII breaks this covers the Unicode next line, line separator and paragraph
// separator. A CR LF pair counts as two characters here; flattened() joins them.
bool lineBreak(QChar c) {
    return c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == QChar(0x85) || c == QChar(0x2028) ||
           c == QChar(0x2029);
}
}

namespace Terminals {

const QHash<QString, PasteKey>& classes() {
    using enum PasteKey;
    static const QHash<QString, PasteKey> names{
        // No Ctrl+Shift+V without resources of the user's own: Shift+Insert pastes the selection.
        {"xterm", shiftInsert}, {"uxterm", shiftInsert}, {"urxvt", shiftInsert}, {"rxvt", shiftInsert},
        {"rxvt-unicode", shiftInsert}, {"st", shiftInsert}, {"st-256color", shiftInsert}, {"stterm", shiftInsert},
        {"eterm", shiftInsert},
        {"gnome-terminal", controlShiftV}, {"gnome-terminal-server", controlShiftV}, {"konsole", controlShiftV},
        {"yakuake", controlShiftV}, {"kitty", controlShiftV}, {"alacritty", controlShiftV}, {"wezterm", controlShiftV},
        {"org.wezfurlong.wezterm", controlShiftV}, {"tilix", controlShiftV}, {"com.gexperts.tilix", controlShiftV},
        {"xfce4-terminal", controlShiftV}, {"terminator", controlShiftV}, {"ghostty", controlShiftV},
        {"com.mitchellh.ghostty", controlShiftV}, {"lxterminal", controlShiftV}, {"sakura", controlShiftV},
        {"terminology", controlShiftV}, {"qterminal", controlShiftV}, {"mate-terminal", controlShiftV},
        {"guake", controlShiftV}, {"tilda", controlShiftV}, {"kgx", controlShiftV}, {"org.gnome.console", controlShiftV},
        {"deepin-terminal", controlShiftV}, {"cool-retro-term", controlShiftV}, {"roxterm", controlShiftV},
    };
    return names;
}

const QSet<QString>& editors() {
    static const QSet<QString> names{"code", "code-oss", "code - insiders", "vscodium", "codium", "cursor", "windsurf"};
    return names;
}

PasteKey pasteKey(const FrontWindow& front, const std::function<bool()>& focusInTerminal,
                  const std::function<std::optional<QString>()>& focusedRole) {
    // The table keys are lower case, so both names are lowered before the lookup. The instance is
    // tried before the class and wins if the two have different keys.
    const QString cls = front.wmClass.toLower(), inst = front.wmInstance.toLower();
    for (const QString& name : {inst, cls})
        if (const auto row = classes().constFind(name); row != classes().constEnd()) return *row;
    if (editors().contains(cls) || editors().contains(inst))
        return focusInTerminal() ? PasteKey::controlShiftV : PasteKey::controlV;
    // A terminal we do not know by name: Shift+Insert pastes in every toolkit, and never reaches a
    // shell as a control character.
    return focusedRole() == QStringLiteral("terminal") ? PasteKey::shiftInsert : PasteKey::controlV;
}

PasteKey frontKey() {
    const auto w = Workspace::shared().front();
    // With no front window the answer is plain Ctrl+V, so front() reports no terminal.
    if (!w) return PasteKey::controlV;
    return pasteKey(*w, [] { return FocusTarget::inTerminal(); }, [] { return FocusTarget::focusedRole(); });
}

bool front() { return frontKey() != PasteKey::controlV; }

QString folder() {
    const QString temp = Paths::privateTemp();
    // Empty when there is no private temporary folder; prune() and path() both stop on that, so
    // neither works in a folder at the root.
    return temp.isEmpty() ? QString() : temp + "/terminal";
}

void prune() {
    const QString dir = folder();
    if (dir.isEmpty()) return;
    // 604800 seconds is 7 days. A file without a valid modification time is removed as well.
    const QDateTime cutoff = QDateTime::currentDateTime().addSecs(-604800);
    for (const QFileInfo& entry : QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QDateTime modified = entry.lastModified();
        if (!modified.isValid() || modified < cutoff) QFile::remove(entry.absoluteFilePath());
    }
}

std::optional<QString> path(const QByteArray& bytes, const QString& ext) {
    const QString dir = folder();
    if (dir.isEmpty() || !Paths::ensurePrivateDir(dir)) return std::nullopt;
    // Runs before the write, so old files are cleared each time a new one is made, with no timer
    // needed.
    prune();
    const QString suffix = ext.isEmpty() ? QStringLiteral("png") : ext.toLower();
    // The time down to the millisecond keeps names apart; two calls within the same millisecond
    // and with the same suffix would share one.
    const QString name = "dovrin-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz") + "." + suffix;
    const QString file = dir + "/" + name;
    if (!StoredFile::replace(file, bytes)) return std::nullopt;
    return quoted(file);
}

QString quoted(const QString& path) {
    QString inner = path;
    // Works on a copy because replace() changes the string in place. Each quote closes the string,
    // adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    return "'" + inner.replace("'", "'\\''") + "'";
}

QString flattened(const QString& text) {
    // lo and hi close in on the text between the outer breaks. For "\nls\r\npwd\n" the result is
    // "ls pwd"; text made only of breaks gives an empty string.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi && lineBreak(text[lo])) ++lo;
    while (hi > lo && lineBreak(text[hi - 1])) --hi;
    QString out;
    out.reserve(hi - lo);
    for (qsizetype i = lo; i < hi; ++i) {
        if (!lineBreak(text[i])) {
            out += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < hi && text[i + 1] == '\n') ++i;  // one break, one blank
        out += ' ';
    }
    return out;
}
}
