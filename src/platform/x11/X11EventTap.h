#pragma once
#include "platform/EventTap.h"

#include <QHash>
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
    void setGrabs(const void* owner, const QList<Grab>& grabs, Decide decide) override;

    class Worker;

private:
    friend class Worker;
    struct Owner {
        QList<Grab> grabs;
        Decide decide;
    };
    QList<Grab> wanted() const;
    bool decide(const InputEvent& press);

    QHash<const void*, Owner> owners;
    std::unique_ptr<Worker> worker;
};
