#include "base/FileTrouble.h"

#include "base/L.h"
#include "base/Toast.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>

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
}  // namespace

void tell(const QString& path, const QString& text) {
    {
        std::lock_guard hold(guard());
        if (toldPaths().contains(path)) return;
        toldPaths().insert(path);
        messages().append(text);
    }
    qWarning("%s", qPrintable(text));
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    QMetaObject::invokeMethod(
        app, [text] { Toast::shared().show(text, QGuiApplication::primaryScreen(), 6); }, Qt::QueuedConnection);
}

void keptAside(const QString& path, const QString& copy) {
    tell(path, L("%@ 无法读取，已另存为 %@", QFileInfo(path).fileName(), copy));
}

QStringList told() {
    std::lock_guard hold(guard());
    return messages();
}
}  // namespace FileTrouble
