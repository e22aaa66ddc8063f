#pragma once
#include "platform/EventTap.h"

#include <memory>

// The X11 tap: a second X connection on its own thread reads XInput2 raw key and button events
// from the root window (they arrive whatever grab is active) and passes them to the GUI thread in
// order. Swallowing uses synchronous passive grabs on the root window: the server freezes the
// keyboard (or pointer) at a grabbed press until the GUI thread's decision thaws it, either
// keeping the press or replaying it to the focused window.
class X11EventTap : public EventTap {
    Q_OBJECT
public:
    X11EventTap();
    ~X11EventTap() override;

    void start() override;
    bool enabled() const override;

    class Worker;

protected:
    void grabsChanged(const QList<Grab>& now) override;

private:
    friend class Worker;
    std::unique_ptr<Worker> worker;
};
