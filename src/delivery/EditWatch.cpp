#include "delivery/EditWatch.h"

#include "platform/MainThread.h"
#include "delivery/Corrections.h"
#include "delivery/DeliveryHooks.h"
#include "delivery/EditDiff.h"
#include "delivery/FocusTarget.h"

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
    if (last) Corrections::shared().record(EditDiff::fixes(pasted, *last));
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
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > EditDiff::maxPasted) return;
    const auto focus = FocusTarget::focused();
    if (!focus) return;
    element = focus;
    pasted = trimmed;
    last.reset();
    started = DeliveryHooks::now();
    timer.start();
}

void EditWatch::tick() {
    if (!element) {
        stop();
        return;
    }
    const auto value = FocusTarget::string(*element, Accessibility::Attribute::value);
    if (!value) {
        handOver();
        stop();
        return;
    }
    const qint64 elapsed = started.msecsTo(DeliveryHooks::now());
    if (EditDiff::changedRatio(pasted, *value) <= 0.5) {
        last = *value;
        if (elapsed > 600 * 1000) {
            handOver();
            stop();
        }
        return;
    }
    if (last) {
        handOver();
        stop();
    } else if (elapsed > 5000) {
        stop();
    }
}

void EditWatch::stop() {
    timer.stop();
    element.reset();
    last.reset();
}
