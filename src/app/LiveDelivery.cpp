#include "app/LiveDelivery.h"

#include "agent/AgentAsk.h"
#include "base/PointLog.h"
#include "delivery/Corrections.h"
#include "delivery/EditWatch.h"
#include "delivery/FocusTarget.h"
#include "delivery/PasteDestination.h"
#include "delivery/PasteTarget.h"
#include "delivery/Paster.h"
#include "platform/Accessibility.h"
#include "platform/Keys.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <qcoro/qcorofuture.h>

// The bus connection comes up on its own thread before the first capture asks.
LiveDelivery::LiveDelivery() { Accessibility::shared(); }

namespace {
const PasteTarget& targetOf(const PasteTarget& t) { return t; }
const PasteTarget& targetOf(const KeyDownLook& l) { return l.target; }

template <class Look>
QCoro::Task<DestinationNow> changedSince(QFuture<Look> atKeyDown) {
    const Look before = co_await atKeyDown;
    const PasteTarget now = co_await PasteTarget::look(false);
    DestinationNow out;
    out.changed = PasteDestination(targetOf(before)).mismatch(now);
    out.app = now.appName();
    co_return out;
}

// Waits for the future at most `ms`; whether it ended.
template <class T>
bool endsWithin(const QFuture<T>& future, int ms) {
    const QDeadlineTimer until(ms);
    while (!future.isFinished() && !until.hasExpired()) QThread::msleep(1);
    return future.isFinished() && !future.isCanceled() && future.resultCount() > 0;
}

std::optional<CapturePlace> placeOf(const std::optional<Whereabouts>& w) {
    if (!w) return std::nullopt;
    QJsonObject json{{"app", w->app}};
    if (w->title) json["title"] = *w->title;
    if (w->url) json["url"] = *w->url;
    return CapturePlace{w->app, json};
}
}  // namespace

DestinationCheck LiveDelivery::destination() {
    const QFuture<PasteTarget> atKeyDown = PasteTarget::look(false);
    return [atKeyDown] { return changedSince(atKeyDown); };
}

void LiveDelivery::lookAhead() {
    ahead_ = KeyDownLook::look();
    aheadClock_.start();
}

KeyDown LiveDelivery::keyDown() {
    const bool fresh = aheadClock_.isValid() && aheadClock_.elapsed() < aheadMs;
    const QFuture<KeyDownLook> look = fresh ? ahead_ : KeyDownLook::look();
    ahead_ = {};
    aheadClock_.invalidate();
    KeyDown out;
    out.destination = [look] { return changedSince(look); };
    const bool ended = endsWithin(look, keyDownWaitMs);
    if (ended) {
        const KeyDownLook read = look.result();
        out.place = placeOf(read.whereabouts);
        out.focusedText = read.focusedText;
    } else {
        // The front window alone, from the display server: the accessibility bus did not answer in time.
        out.place = placeOf(FocusTarget::whereabouts(Workspace::shared().front(), std::nullopt));
    }
    if (!out.focusedText)
        PointLog::write(QStringLiteral("按下时没读到输入框%1: 前台 %2")
                            .arg(ended ? QString() : QStringLiteral(" (无障碍总线没及时回答)"),
                                 out.place ? out.place->app : QStringLiteral("?")));
    return out;
}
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
