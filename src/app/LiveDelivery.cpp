#include "app/LiveDelivery.h"

#include "agent/AgentAsk.h"
#include "delivery/Corrections.h"
#include "delivery/EditWatch.h"
#include "delivery/FocusTarget.h"
#include "delivery/PasteDestination.h"
#include "delivery/Paster.h"
#include "platform/Accessibility.h"
#include "platform/Keys.h"

#include <memory>

// The bus connection comes up on its own thread before the first capture asks.
LiveDelivery::LiveDelivery() { Accessibility::shared(); }

DestinationCheck LiveDelivery::destination() {
    auto snapshot = std::make_shared<PasteDestination>();
    return [snapshot] { return snapshot->mismatch(); };
}

std::optional<CapturePlace> LiveDelivery::whereabouts() {
    const auto w = FocusTarget::whereabouts();
    if (!w) return std::nullopt;
    QJsonObject json{{"app", w->app}};
    if (w->title) json["title"] = *w->title;
    if (w->url) json["url"] = *w->url;
    return CapturePlace{w->app, json};
}

std::optional<QString> LiveDelivery::focusedText() { return FocusTarget::focusedText(); }
QString LiveDelivery::frontAppName() { return FocusTarget::frontAppName(); }
bool LiveDelivery::modifiersHeld() { return Keys::shared().heldModifiers() != 0; }
void LiveDelivery::pasteImage(const QByteArray& png) { Paster::pasteImage(png); }
void LiveDelivery::pasteText(const QString& text, const std::optional<QByteArray>& after) { Paster::pasteText(text, after); }

void LiveDelivery::hold(const std::optional<QByteArray>& image, const QString& text) {
    Paster::hold(image, text, Pasteboard::general());
}

QString LiveDelivery::applyFixes(const QString& text) { return Corrections::shared().apply(text); }
void LiveDelivery::watchEdits(const QString& text, double afterSeconds) { EditWatch::shared().start(text, afterSeconds); }
std::optional<qint64> LiveDelivery::pendingQuestion() { return AgentAsk::shared().pendingID(); }

bool LiveDelivery::answerQuestion(qint64 id, const Answer& a) {
    return AgentAsk::shared().answer(AgentAsk::Answer{a.image, a.text, a.raw, a.marks}, id);
}

void LiveDelivery::failQuestion(qint64 id) { AgentAsk::shared().fail(id); }
