#pragma once
#include "platform/EventTap.h"

#include <QPair>
#include <QSet>

// Scriptable tap for tests: events are injected by hand and delivered synchronously, grabs are
// recorded, and a grab refusal or a lost connection can be simulated.
class MemoryEventTap : public EventTap {
    Q_OBJECT
public:
    void start() override;
    bool enabled() const override { return started && connected && !refused; }

    // Delivers the event to `input`; for a grabbed press asks the owners as the real tap would.
    // Returns whether the event was swallowed (a press whose decision said so).
    bool inject(const InputEvent& event);

    // Simulations: the next grab attempts are refused / the connection drops.
    void refuseGrabs(bool on) { refuseNext = on; if (on) refused = true; }
    void dropConnection() { connected = false; }

    int startCalls = 0;

protected:
    void grabsChanged(const QList<Grab>& now) override;

private:
    bool started = false;
    bool connected = true;
    bool refused = false;
    bool refuseNext = false;
    QSet<QPair<bool, int>> swallowing; // (button?, code) pressed and swallowed, until released
};
