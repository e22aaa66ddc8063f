#include "app/DeliveryWiring.h"

#include "delivery/Corrections.h"
#include "delivery/EditWatch.h"
#include "delivery/FocusTarget.h"
#include "delivery/PasteDestination.h"
#include "delivery/Paster.h"
#include "platform/Accessibility.h"
#include "platform/Keys.h"

#include <memory>

namespace DeliveryWiring {
void wire(SessionPorts& p) {
    Accessibility::shared();  // the bus connection comes up on its own thread before the first capture asks
    p.destination = [] {
        auto snapshot = std::make_shared<PasteDestination>();
        return DestinationCheck([snapshot] { return snapshot->mismatch(); });
    };
    p.whereabouts = []() -> std::optional<SessionPorts::Place> {
        const auto w = FocusTarget::whereabouts();
        if (!w) return std::nullopt;
        QJsonObject json{{"app", w->app}};
        if (w->title) json["title"] = *w->title;
        if (w->url) json["url"] = *w->url;
        return SessionPorts::Place{w->app, json};
    };
    p.focusedText = [] { return FocusTarget::focusedText(); };
    p.frontAppName = [] { return FocusTarget::frontAppName(); };
    p.modifiersHeld = [] { return Keys::shared().heldModifiers() != 0; };
    p.pasteImage = [](const QByteArray& png) { Paster::pasteImage(png); };
    p.pasteText = [](const QString& text, const std::optional<QByteArray>& after) { Paster::pasteText(text, after); };
    p.hold = [](const std::optional<QByteArray>& image, const QString& text) {
        Paster::hold(image, text, Pasteboard::general());
    };
    p.applyFixes = [](const QString& text) { return Corrections::shared().apply(text); };
    p.watchEdits = [](const QString& text, double after) { EditWatch::shared().start(text, after); };
}
}
