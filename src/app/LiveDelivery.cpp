#include "app/LiveDelivery.h"

#include "agent/AgentAsk.h"
#include "delivery/Corrections.h"
#include "delivery/EditWatch.h"
#include "delivery/FocusTarget.h"
#include "delivery/PasteDestination.h"
#include "delivery/PasteTarget.h"
#include "delivery/Paster.h"
#include "platform/Accessibility.h"
#include "platform/Keys.h"

#include <QApplication>
#include <qcoro/qcorofuture.h>

// The bus connection comes up on its own thread before the first capture asks.
LiveDelivery::LiveDelivery() { Accessibility::shared(); }

namespace {
QCoro::Task<DestinationNow> changedSince(QFuture<PasteTarget> atKeyDown) {
    const PasteTarget before = co_await atKeyDown;
    const PasteTarget now = co_await PasteTarget::look(false);
    DestinationNow out;
    out.changed = PasteDestination(before).mismatch(now);
    out.app = now.appName();
    co_return out;
}
}  // namespace

DestinationCheck LiveDelivery::destination() {
    const QFuture<PasteTarget> atKeyDown = PasteTarget::look(false);
    return [atKeyDown] { return changedSince(atKeyDown); };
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
bool LiveDelivery::modifiersHeld() { return Keys::shared().heldModifiers() != 0; }
bool LiveDelivery::ownMenuOpen() { return QApplication::activePopupWidget() != nullptr; }
namespace {
// Right after our keystroke: the target's fetch of the data.
QCoro::Task<DeliveryPort::Handover> handover() {
    DeliveryPort::Handover out{QDateTime::currentDateTime(), std::nullopt};
    const Paster::Handed handed = co_await Paster::untilHandedOver();
    if (handed.takenMs) out.takenAt = out.keyAt.addMSecs(*handed.takenMs);
    out.unanswered = handed.fate == Paster::KeyFate::unanswered;
    co_return out;
}
}  // namespace

// GCC 12 destroys the frame early when a co_await sits in an if's condition: each is awaited first.
QCoro::Task<std::optional<DeliveryPort::Handover>> LiveDelivery::pasteImage(QByteArray png) {
    const bool mayFollow = co_await Paster::untilMayFollow();
    if (!mayFollow) co_return std::nullopt;
    const PasteTarget at = co_await PasteTarget::look();
    Paster::pasteImage(png, at);
    co_return co_await handover();
}

QCoro::Task<std::optional<DeliveryPort::Handover>> LiveDelivery::pasteText(QString text, std::optional<QByteArray> after) {
    const bool mayFollow = co_await Paster::untilMayFollow();
    if (!mayFollow) co_return std::nullopt;
    const PasteTarget at = co_await PasteTarget::look();
    Paster::pasteText(text, after, at);
    co_return co_await handover();
}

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
