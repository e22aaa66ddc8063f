#include "platform/ScreenGrab.h"

#include "platform/MainThread.h"
#include "platform/WorkerPool.h"
#include "platform/x11/X11ScreenGrab.h"

#include <QApplication>
#include <QMutex>
#include <QPointer>
#include <QPromise>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent>

#include <cmath>
#include <memory>

namespace ScreenGrab {
namespace {

// A grab that hangs must not hold up the next one, so the pool has room for a second; each thread
// opens its X connection as it starts and keeps it.
WorkerPool::Kept grabPool(QStringLiteral("screen-grab"), 2, X11ScreenGrab::connect);

// The first answer wins: the picture or the time-out.
struct Outcome {
    QMutex lock;
    bool settled = false;
    QPromise<QImage> promise;

    bool settle(const QImage& image) {
        QMutexLocker hold(&lock);
        if (settled) return false;
        settled = true;
        promise.addResult(image);
        promise.finish();
        return true;
    }
};

// Our windows in `excluding` that are up; X has no way to leave a shown window out of a picture.
QList<QPointer<QWidget>> hideOurs(const QList<quint64>& excluding) {
    QList<QPointer<QWidget>> hidden;
    if (excluding.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return hidden;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->internalWinId() || !excluding.contains(quint64(w->internalWinId()))) continue;
        w->hide();
        hidden.append(w);
    }
    if (!hidden.isEmpty()) QGuiApplication::sync();
    return hidden;
}

// What lay under a window that was just taken away needs a moment to be drawn again.
constexpr int settleMs = 60;

}  // namespace

QRect nativeRect(QScreen* screen) {
    const QRect frame = screen->geometry();
    const double ratio = screen->devicePixelRatio();
    return QRect(frame.topLeft(), QSize(int(std::floor(frame.width() * ratio)), int(std::floor(frame.height() * ratio))));
}

Source x11() { return [](const QRect& r) { return X11ScreenGrab::grab(r); }; }

QFuture<QImage> capture(QScreen* screen, const QList<quint64>& excluding) { return capture(screen, excluding, x11()); }

QFuture<QImage> capture(QScreen* screen, const QList<quint64>& excluding, Source source,
                        std::chrono::milliseconds limit) {
    assertMainThread();
    auto outcome = std::make_shared<Outcome>();
    outcome->promise.start();
    QFuture<QImage> future = outcome->promise.future();
    if (!screen) {
        outcome->settle({});
        return future;
    }
    const QRect rect = nativeRect(screen);
    const QList<QPointer<QWidget>> hidden = hideOurs(excluding);

    // The timer must not keep the picture, whose shared memory the next grab would then not reuse.
    QTimer::singleShot(limit, qApp, [weak = std::weak_ptr<Outcome>(outcome)] {
        if (const auto o = weak.lock()) o->settle({});
    });
    auto start = [outcome, rect, source = std::move(source)] {
        QThreadPool& pool = grabPool();
        pool.start([outcome, rect, source] { outcome->settle(source(rect)); });
    };
    if (hidden.isEmpty()) start();
    else QTimer::singleShot(settleMs, qApp, start);

    if (!hidden.isEmpty()) {
        future.then(qApp, [hidden](const QImage&) {
            for (const QPointer<QWidget>& w : hidden)
                if (w) w->show();
        });
    }
    return future;
}

}  // namespace ScreenGrab
