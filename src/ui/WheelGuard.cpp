#include "ui/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The guarded control the pointer is over: the receiver itself or the control it is part of (a spin
// box's field, an editable drop-down's field). A scroll area inside a control scrolls on its own.
QWidget* controlAt(QWidget* receiver) {
    for (QWidget* w = receiver; w; w = w->parentWidget()) {
        if (WheelGuard::guards(w)) return w;
        if (w->isWindow() || qobject_cast<QAbstractScrollArea*>(w)) return nullptr;
    }
    return nullptr;
}

bool focused(const QWidget* control) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

QAbstractScrollArea* scrollingAncestor(const QWidget* control) {
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

}  // namespace

void WheelGuard::install(QApplication* app) {
    if (app->findChild<WheelGuard*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new WheelGuard(app));
}

bool WheelGuard::guards(const QWidget* widget) {
    if (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)) return true;
    return qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish) {
        // Qt focuses a wheel-focus control under the pointer before any filter hears of the turn.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && guards(widget) && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
    } else if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        return divert(static_cast<QWidget*>(watched), static_cast<QWheelEvent*>(event));
    }
    return false;
}

// Hands a turn over an unfocused control to the page's scroll area; the control never sees it.
bool WheelGuard::divert(QWidget* receiver, QWheelEvent* wheel) {
    QWidget* control = controlAt(receiver);
    if (!control || focused(control)) return false;
    if (QAbstractScrollArea* area = scrollingAncestor(control)) {
        QWidget* viewport = area->viewport();
        QWheelEvent page(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                         wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                         wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
        page.setTimestamp(wheel->timestamp());
        QCoreApplication::sendEvent(viewport, &page);
    }
    wheel->accept();
    return true;
}
