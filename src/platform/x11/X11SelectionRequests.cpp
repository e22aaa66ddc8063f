#include "platform/x11/X11SelectionRequests.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace {
std::optional<quint64> last;
quint32 clientMask = 0;  // the bits of a resource id that name the client that made it

class Filter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
            last = reinterpret_cast<const xcb_selection_request_event_t*>(event)->requestor;
        return false;
    }
};
}  // namespace

namespace X11SelectionRequests {
void watch() {
    static bool installed = false;
    if (installed) return;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    installed = true;
    clientMask = ~xcb_get_setup(x11->connection())->resource_id_mask;
    static Filter filter;
    qGuiApp->installNativeEventFilter(&filter);
}

std::optional<quint64> requestor() { return last; }

bool sameProgram(quint64 a, quint64 b) { return clientMask && (a & clientMask) == (b & clientMask); }
}
