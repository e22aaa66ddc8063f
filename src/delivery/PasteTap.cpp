#include "delivery/PasteTap.h"

#include "platform/MainThread.h"
#include "delivery/DeliveryHooks.h"
#include "delivery/Paster.h"
#include "delivery/SyntheticKeys.h"
#include "delivery/UndoGroup.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
bool onlyControl(const InputEvent& e) { return (e.flags & ModifierFlag::combo) == ModifierFlag::control; }
}

PasteTap::PasteTap(EventTap& tap, QObject* parent) : QObject(parent), tap(tap) {
    // The check mode says when the paste key reaches the tap.
    announceKeys = QCoreApplication::arguments().contains(QStringLiteral("--synthetic-paste-flow-check"));
    releaseTimeout.setSingleShot(true);
    releaseTimeout.setInterval(1500);
    connect(&releaseTimeout, &QTimer::timeout, this, &PasteTap::runAfterRelease);
}

PasteTap::~PasteTap() {
    Paster::setBundleObserver({});
    tap.releaseGrabs(this);
}

void PasteTap::start() {
    assertMainThread();
    if (!listening) {
        listening = true;
        connect(&tap, &EventTap::input, this, &PasteTap::handle);
        Paster::setBundleObserver([this](bool) { updateGrab(); });
    }
    tap.start();
    updateGrab();
}

void PasteTap::updateGrab() {
    const bool want = Paster::bundle().has_value() && !DeliveryHooks::shared().restarting();
    if (want == grabbed) return;
    grabbed = want;
    if (!want) {
        tap.releaseGrabs(this);
        return;
    }
    EventTap::Grab ctrlV;
    ctrlV.code = SyntheticKeys::keyV;
    ctrlV.flags = ModifierFlag::control;
    ctrlV.fallback = false;  // not answered in time: the application gets its key
    tap.setGrabs(this, {ctrlV}, [this](const InputEvent& press) { return decide(press); });
}

bool PasteTap::decide(const InputEvent& press) {
    if (press.code != SyntheticKeys::keyV || !onlyControl(press) || press.repeat) return false;
    if (SyntheticKeys::ours(press)) return false;
    // During an update restart the key goes to the application: nothing would be pasted.
    if (DeliveryHooks::shared().restarting()) {
        UndoGroup::clear();
        updateGrab();
        return false;
    }
    const bool taken = Paster::takeOver([this](std::function<void()> repaste) {
        // The grab holds the keyboard until V is released; our own keystrokes wait for that.
        afterRelease.append(std::move(repaste));
        releaseTimeout.start();
    });
    if (!taken) UndoGroup::clear();
    return taken;
}

void PasteTap::handle(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::keyUp && event.code == SyntheticKeys::keyV && !afterRelease.isEmpty()) {
        QTimer::singleShot(0, this, &PasteTap::runAfterRelease);
        return;
    }
    if (event.kind != InputEvent::Kind::keyDown) return;
    if (announceKeys && event.code == SyntheticKeys::keyV) {
        std::fputs("TEST: paste key reached session tap\n", stdout);
        std::fflush(stdout);
    }
    if (SyntheticKeys::claim(event)) return;
    if (onlyControl(event) && event.code == SyntheticKeys::keyV) {
        // A grabbed press is settled by decide(); without a grab nothing is held to re-paste.
        if (!event.repeat && !grabbed) UndoGroup::clear();
        return;
    }
    if (onlyControl(event) && event.code == SyntheticKeys::keyZ) {
        if (!event.repeat) UndoGroup::undo();
        return;
    }
    UndoGroup::clear();
}

void PasteTap::runAfterRelease() {
    releaseTimeout.stop();
    const auto pending = std::exchange(afterRelease, {});
    for (const auto& repaste : pending) repaste();
}
