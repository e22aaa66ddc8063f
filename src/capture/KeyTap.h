#pragma once
#include "capture/TriggerSettings.h"
#include "platform/EventTap.h"

#include <QObject>
#include <functional>
#include <optional>

// Keyboard side of the trigger input: hands every key, modifier and button press to `onInput`,
// recognises the recorded key combination, keeps it from the focused application and reports its
// key down and key up with the event time.
class KeyTap : public QObject {
    Q_OBJECT
public:
    explicit KeyTap(TriggerSettings settings, EventTap& tap = EventTap::shared(), QObject* parent = nullptr);
    ~KeyTap() override;

    std::function<void(const InputEvent&)> onInput = [](const InputEvent&) {};
    std::function<void(PointKey, double)> onDown = [](PointKey, double) {};
    std::function<void(PointKey, double)> onUp = [](PointKey, double) {};

    // Starts watching (once) and places the grab of the combination; safe to call again to re-arm.
    void start();
    bool enabled() const { return started && tap.enabled(); }
    // Grabs the combination exactly while it is chosen and no recording is under way.
    void refreshGrabs();
    // The key event is the chosen combination (key down, auto-repetition or key up).
    bool isCombination(const InputEvent& event) const;

private:
    void receive(const InputEvent& event);

    TriggerSettings settings;
    EventTap& tap;
    bool started = false;
    std::optional<int> downCode;  // key code of the combination key that is down
};
