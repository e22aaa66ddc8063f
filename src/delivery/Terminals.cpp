#include "delivery/Terminals.h"

#include "base/Paths.h"
#include "delivery/FocusTarget.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
bool lineBreak(QChar c) {
    return c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == QChar(0x85) || c == QChar(0x2028) ||
           c == QChar(0x2029);
}
}

namespace Terminals {

const QSet<QString>& classes() {
    static const QSet<QString> names{
        "xterm",   "uxterm",    "gnome-terminal",         "gnome-terminal-server", "konsole",
        "kitty",   "alacritty", "wezterm",                "org.wezfurlong.wezterm", "tilix",
        "com.gexperts.tilix",   "xfce4-terminal",         "terminator",            "ghostty",
        "com.mitchellh.ghostty",
    };
    return names;
}

const QSet<QString>& editors() {
    static const QSet<QString> names{"code", "code-oss", "code - insiders", "vscodium", "codium", "cursor", "windsurf"};
    return names;
}

bool isTerminal(const FrontWindow& front, const std::function<bool()>& focusInTerminal) {
    const QString cls = front.wmClass.toLower(), inst = front.wmInstance.toLower();
    if (classes().contains(cls) || classes().contains(inst)) return true;
    if (editors().contains(cls) || editors().contains(inst)) return focusInTerminal();
    return false;
}

bool front() {
    const auto w = Workspace::shared().front();
    return w && isTerminal(*w, [] { return FocusTarget::inTerminal(); });
}

QString folder() {
    const QString temp = Paths::privateTemp();
    return temp.isEmpty() ? QString() : temp + "/terminal";
}

void prune() {
    const QString dir = folder();
    if (dir.isEmpty()) return;
    const QDateTime cutoff = QDateTime::currentDateTime().addSecs(-604800);
    for (const QFileInfo& entry : QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QDateTime modified = entry.lastModified();
        if (!modified.isValid() || modified < cutoff) QFile::remove(entry.absoluteFilePath());
    }
}

std::optional<QString> path(const QByteArray& bytes, const QString& ext) {
    const QString dir = folder();
    if (dir.isEmpty() || !Paths::ensurePrivateDir(dir)) return std::nullopt;
    prune();
    const QString suffix = ext.isEmpty() ? QStringLiteral("png") : ext.toLower();
    const QString name = "dovrin-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz") + "." + suffix;
    QFile f(dir + "/" + name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return std::nullopt;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.close();
        f.remove();
        return std::nullopt;
    }
    return quoted(f.fileName());
}

QString quoted(const QString& path) {
    QString inner = path;
    return "'" + inner.replace("'", "'\\''") + "'";
}

QString flattened(const QString& text) {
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
