/*
 * Holds one agent question open until something ends it. ask() shows a toast, stores a promise and
 * suspends on its future; an answer, a failure, the timer or a cancellation all go through
 * finish(), which resolves that promise. token_ ties each of these to its own question, and
 * everything runs on the main thread without locks.
 */
#include "agent/AgentAsk.h"

#include "agent/CallCancel.h"
#include "base/L.h"
#include "base/Offscreen.h"
#include "base/Prefs.h"
#include "base/Toast.h"
#include "platform/MainThread.h"
#include "platform/Screens.h"

#include <QPointer>
#include <QTimer>
#include <qcoro/qcorofuture.h>

#include <cmath>

// Allocated and not deleted, so no destructor runs during program exit.
AgentAsk& AgentAsk::shared() {
    static AgentAsk* instance = new AgentAsk;
    return *instance;
}

QString AgentAsk::keyLabel() {
    const PointKeySet keys = Prefs::pointKeys();
    return keys.empty() ? PointKeys::defaultKeyName() : PointKeys::keyName(*keys.begin(), Prefs::customKey());
}

QCoro::Task<AgentAsk::Outcome> AgentAsk::ask(QString question, double timeoutSeconds, std::shared_ptr<CallCancel> cancel) {
    assertMainThread();
    if (pending_) co_return Outcome{Kind::busy, {}};
    if (cancel && cancel->isCancelled()) co_return Outcome{Kind::withdrawn, {}};
    // The id moves on here and again in finish(): the first question is 1, its end makes it 2, and
    // the next question is 3. A late timer or capture for 1 therefore matches nothing.
    const qint64 id = ++token_;
    if (!Offscreen::active)
        Toast::shared().show(L("AI 在问：%@　按住 %@ 圈出来说一下", question, keyLabel()), Screens::main(), timeoutSeconds);
    auto promise = std::make_shared<QPromise<Outcome>>();
    promise->start();
    QFuture<Outcome> result = promise->future();
    pending_ = promise;
    QPointer<AgentAsk> self(this);
    QTimer::singleShot(qint64(std::ceil(timeoutSeconds * 1000)), this, [self, id] {
        if (self && self->token_ == id) self->finish(Outcome{Kind::timedOut, {}});
    });
    if (cancel)
        connect(cancel.get(), &CallCancel::cancelled, this, [self, id] {
            if (self && self->token_ == id) self->finish(Outcome{Kind::withdrawn, {}});
        });
    co_return co_await result;
}

std::optional<qint64> AgentAsk::pendingID() const {
    if (!pending_) return std::nullopt;
    return token_;
}

bool AgentAsk::answer(const Answer& answer, qint64 id) {
    if (!pending_ || id != token_) return false;
    finish(Outcome{Kind::answered, answer});
    return true;
}

bool AgentAsk::fail(qint64 id) {
    if (!pending_ || id != token_) return false;
    finish(Outcome{Kind::failed, {}});
    return true;
}

void AgentAsk::finish(Outcome outcome) {
    if (!pending_) return;
    // The question is cleared before its result is published, so a resumed caller finds the slot
    // free.
    const auto promise = std::move(pending_);
    pending_.reset();
    ++token_;
    if (!Offscreen::active) Toast::shared().hide();
    promise->addResult(std::move(outcome));
    promise->finish();
}
