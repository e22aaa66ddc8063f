#pragma once
#include "platform/EventTap.h"

#include <QObject>
#include <QTimer>

#include <functional>

// Watches the user's keys after a delivery: Ctrl+V re-pastes a held image and text (the press is
// taken from the application through a passive grab, placed only while something is held), Ctrl+Z
// undoes the whole last paste group, and any other key ends the group. Our own synthetic keys are
// recognised and left alone. Main thread only.
class PasteTap : public QObject {
    Q_OBJECT
public:
    explicit PasteTap(EventTap& tap = EventTap::shared(), QObject* parent = nullptr);
    ~PasteTap() override;

    // Starts (or re-arms) the tap; safe to call again from a heartbeat.
    void start();
    // Whether the tap is running: the display answers and no grab was refused.
    bool enabled() const { return tap.enabled(); }
    // Whether the user's Ctrl+V is taken right now.
    bool grabbing() const { return grabbed; }

    // The decision for a grabbed Ctrl+V: true swallows it and re-pastes.
    bool decide(const InputEvent& press);
    void handle(const InputEvent& event);

private:
    void updateGrab();
    void runAfterRelease();

    EventTap& tap;
    bool listening = false;
    bool grabbed = false;
    bool announceKeys = false;
    QList<std::function<void()>> afterRelease;  // re-pastes waiting for the user to let go of V
    QTimer releaseTimeout;
};
