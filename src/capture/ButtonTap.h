#pragma once
#include "capture/TriggerSettings.h"
#include "platform/EventTap.h"

#include <QObject>
#include <functional>

// Mouse side of the trigger input: recognises the recorded extra mouse button, keeps every press of
// it from the applications and reports its down and up. Left and right buttons are never triggers.
class ButtonTap : public QObject {
    Q_OBJECT
public:
    explicit ButtonTap(TriggerSettings settings, EventTap& tap = EventTap::shared(), QObject* parent = nullptr);
    ~ButtonTap() override;

    std::function<void(PointKey)> onDown = [](PointKey) {};
    std::function<void(PointKey)> onUp = [](PointKey) {};

    void start();
    bool enabled() const { return started && tap.enabled(); }
    void refreshGrabs();
    bool isTrigger(const InputEvent& event) const;

private:
    void receive(const InputEvent& event);

    TriggerSettings settings;
    EventTap& tap;
    bool started = false;
};
