#pragma once
#include "base/Clock.h"
#include "capture/ButtonTap.h"
#include "capture/KeyTap.h"
#include "capture/TriggerSettings.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// Turns raw trigger input into begin, end and cancel for the capture session.
//
// Modifier triggers (fn, left Option, a recorded lone modifier) arm when pressed alone and begin
// after 0.22 s unless anything else happens first (an Alt or Super hold is then masked as a chord,
// so the focused program opens no menu on its release); they end only on a modifier change of their
// own key. The recorded combination begins at key down and ends at key up, or stays on after a tap
// shorter than 0.35 s until it is pressed again. The recorded mouse button begins and ends with the
// button. Escape cancels an active capture. Settings are read on every event.
class HoldKey : public QObject {
    Q_OBJECT
public:
    explicit HoldKey(TriggerSettings settings = TriggerSettings::live(), EventTap& tap = EventTap::shared(),
                     Clock& clock = Clock::live(), QObject* parent = nullptr);

    std::function<void()> onBegin = [] {};
    std::function<void()> onEnd = [] {};
    std::function<void()> onCancel = [] {};
    // A modifier trigger was pressed alone and may begin a capture once the arming time is over.
    std::function<void()> onArm = [] {};
    // The arming ended without a capture (a tap, a chord, a click, Escape).
    std::function<void()> onDisarm = [] {};

    static constexpr int armingMs = 220;
    static constexpr double toggleSeconds = 0.35;

    // Wires and starts both taps; call once.
    void start();
    // The single entry for raw input.
    void handleInput(const InputEvent& event);
    // Abandons the active capture (Escape, or the session giving up on one it has begun).
    void cancel();
    // Ends the active capture as if its trigger were released (the recording reached its limit).
    void endForRecordingLimit();

    // The trigger whose capture is active.
    std::optional<PointKey> current() const { return current_; }
    bool toggled() const { return toggled_; }
    bool arming() const { return pending->isActive(); }
    // The active trigger toggles on a tap, and its short label for the capture hint.
    bool currentCanToggle() const;
    QString currentLabel() const;

    // The heartbeat re-arms the taps while either is missing or disabled.
    bool tapsHealthy() const { return buttons.enabled() && combos.enabled(); }
    void restartTaps();

private:
    void arm(PointKey key);
    void release(PointKey key);
    void comboDown(PointKey key, double at);
    void comboUp(PointKey key, double at);
    void buttonDown(PointKey key);
    void maskRelease(PointKey key);
    void becomeCurrent(PointKey key);
    void disarm();
    QSet<int> codesOf(PointKey key, const std::optional<CustomKey>& custom) const;

    TriggerSettings settings;
    ButtonTap buttons;
    KeyTap combos;
    double downAt = 0;
    bool toggled_ = false;
    std::unique_ptr<Alarm> pending;  // the arming time of a modifier trigger
    std::optional<PointKey> armed;
    std::optional<PointKey> current_;
};
