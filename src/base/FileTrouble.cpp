/*
 * Reports trouble with stored files through three outlets: the log, a toast and the list that
 * told() returns. tell() passes a text on only if its key is new, movedAside() skips that check,
 * and writeFailed() uses a key per cause instead of the path. writeWorked() forgets those write
 * keys, so the next failure is shown again. One mutex covers the key set and the list.
 */
#include "base/FileTrouble.h"

#include "base/L.h"
#include "base/PointLog.h"
#include "base/Toast.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace FileTrouble {
namespace {
std::mutex& guard() {
    static std::mutex m;
    return m;
}
QSet<QString>& toldPaths() {
    static QSet<QString> paths;
    return paths;
}
QStringList& messages() {
    static QStringList list;
    return list;
}
// Whether a write failure is being remembered as told, so a working write has something to forget.
std::atomic<bool> writeTold{false};
// The leading control character keeps these keys apart from ordinary paths, which share the same
// set.
const QString writeKey = QStringLiteral("\x01write:");

QString failureText(const QString& path, int error) {
    const QString name = QFileInfo(path).fileName();
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return L("磁盘已满，%@ 没能保存（原来的内容还在）", name);
    case EACCES:
    case EPERM:
    case EROFS: return L("没有权限写入 %@，这次的改动没能保存", name);
    default: return L("%@ 没能保存：%@", name, QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString cause(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("full");
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("denied");
    default: return QStringLiteral("other");
    }
}

void show(const QString& text) {
    PointLog::write(text);
    // Without a GUI application the text is logged but no toast appears.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    // Queued because the caller may be on any thread, while the toast belongs on the
    // application's.
    QMetaObject::invokeMethod(
        app, [text] { Toast::shared().show(text, QGuiApplication::primaryScreen(), 6); }, Qt::QueuedConnection);
}
}  // namespace

void tell(const QString& path, const QString& text) {
    {
        std::lock_guard hold(guard());
        if (toldPaths().contains(path)) return;
        toldPaths().insert(path);
        messages().append(text);
    }
    // Shown after the lock is released, so logging and posting do not hold up other callers.
    show(text);
}

void movedAside(const QString& text) {
    {
        std::lock_guard hold(guard());
        messages().append(text);
    }
    show(text);
}

void keptAside(const QString& path, const QString& copy) {
    tell(path, L("%@ 无法读取，已另存为 %@", QFileInfo(path).fileName(), copy));
}

void writeFailed(const QString& path, int error) {
    PointLog::write(QStringLiteral("没写成 %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    writeTold = true;
    tell(writeKey + cause(error), failureText(path, error));
}

void writeWorked() {
    // When no failure is remembered, the exchange ends here without taking the lock.
    if (!writeTold.exchange(false)) return;
    std::lock_guard hold(guard());
    toldPaths().removeIf([](const QString& key) { return key.startsWith(writeKey); });
}

QStringList told() {
    std::lock_guard hold(guard());
    return messages();
}
}  // namespace FileTrouble
