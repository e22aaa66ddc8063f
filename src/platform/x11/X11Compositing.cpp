/*
 * Reports whether a compositing manager runs, by asking who owns the selection named after the
 * default screen, such as _NET_WM_CM_S0 for screen 0. Without an X connection the answer is false.
 */
#include "platform/Compositing.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace Compositing {

bool active() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;  // off screen: Qt composes itself
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.constData(), False);
    return XGetSelectionOwner(display, selection) != None;
}
}
