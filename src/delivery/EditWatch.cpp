#include "delivery/EditWatch.h"

#include "base/FutureOn.h"
#include "base/PointLog.h"
#include "platform/MainThread.h"
#include "platform/WorkerPool.h"
#include "delivery/Corrections.h"
#include "delivery/DeliveryHooks.h"
#include "delivery/EditDiff.h"
#include "delivery/FocusTarget.h"

#include <QtConcurrent/QtConcurrentRun>

namespace {
// One thread: readings and hand-overs keep their order.
WorkerPool::Kept pool(QStringLiteral("edit-watch"), 1);
}  // namespace

EditWatch& EditWatch::shared() {
    static EditWatch* instance = [] {
        auto* w = new EditWatch;
        w->timer.setInterval(1000);
        QObject::connect(&w->timer, &QTimer::timeout, w, &EditWatch::tick);
        return w;
    }();
    return *instance;
}

void EditWatch::handOver() {
    if (!last) return;
    ++pending;
    FutureOn::then(this, QtConcurrent::run(&pool(), [pasted = pasted, final = *last] {
        Corrections::shared().record(EditDiff::fixes(pasted, final));
    }), [this] { --pending; });
}

void EditWatch::start(const QString& text, double after) {
    assertMainThread();
    handOver();
    stop();
    const quint64 mine = ++generation;
    QTimer::singleShot(int(after * 1000), this, [this, text, mine] {
        if (mine == generation) begin(text);
    });
}

void EditWatch::begin(const QString& text) {
    assertMainThread();
    handOver();
    stop();
    const quint64 mine = ++generation;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > EditDiff::maxPasted) return;
    ++pending;
    FutureOn::then(this, QtConcurrent::run(&pool(), [] { return FocusTarget::focused(); }),
                   [this, trimmed, mine](std::optional<AxElement> focus) {
                       --pending;
                       watch(trimmed, std::move(focus), mine);
                   });
}

void EditWatch::watch(const QString& text, std::optional<AxElement> focus, quint64 mine) {
    if (mine != generation) return;
    if (!focus) {
        PointLog::write(QStringLiteral("看修改: 找不到输入框"));
        return;
    }
    element = focus;
    pasted = text;
    last.reset();
    started = DeliveryHooks::shared().now();
    timer.start();
}

void EditWatch::tick() {
    if (!element) {
        stop();
        return;
    }
    if (reading) return;  // the box is slow to answer: this second's reading is skipped
    reading = true;
    ++pending;
    const quint64 mine = generation;
    FutureOn::then(this, QtConcurrent::run(&pool(), [box = *element, text = pasted] {
        Reading r;
        r.value = FocusTarget::string(box, Accessibility::Attribute::value);
        if (r.value) r.changed = EditDiff::changedRatio(text, *r.value);
        return r;
    }), [this, mine](Reading r) {
        --pending;
        reading = false;
        if (mine == generation && element) apply(r);
    });
}

void EditWatch::apply(const Reading& reading) {
    // A box that did not answer once may only have been slow (the accessibility calls give up after
    // half a second): the watch ends when the next reading fails too.
    if (!reading.value) {
        if (++unread >= 2) end(QStringLiteral("输入框读不到了"));
        return;
    }
    unread = 0;
    const qint64 elapsed = started.msecsTo(DeliveryHooks::shared().now());
    if (reading.changed <= 0.5) {
        // A figure pasted with the text reads as an object character: no edit of the user's.
        const auto plain = [](QString box) { return box.remove(QChar(0xFFFC)).trimmed(); };
        if (plain(*reading.value) != (last ? plain(*last) : plain(pasted)))
            PointLog::write(QStringLiteral("看修改: 读到改动, %1 字").arg(EditDiff::characters(*reading.value).size()));
        last = *reading.value;
        if (elapsed > 600 * 1000) end(QStringLiteral("看满 10 分钟"));
        return;
    }
    if (last) end(QStringLiteral("输入框已不像贴进去的文字"));
    else if (elapsed > 5000) end(QStringLiteral("没等到贴进去的文字"));
}

// The diagnostic lines say how a watch went: what was learned, or why nothing was, shows from them.
void EditWatch::end(const QString& why) {
    PointLog::write(QStringLiteral("看修改结束: ") + why);
    handOver();
    stop();
}

void EditWatch::stop() {
    unread = 0;
    timer.stop();
    element.reset();
    last.reset();
}
