#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// One launch event per installation: whether this is the first launch on this machine or the first
// launch of an analytics-sending version where the app was used before. Decided once, kept in
// "launch_analytics_v1.json" in the account folder, and sent with the device identifier until the
// service accepts it; then never again. Nothing else is reported. The user's "launchAnalytics" false
// or DO_NOT_TRACK=1 turns it off entirely. GUI thread only.
class LaunchAnalytics {
public:
    enum class Event { first, existing };
    struct State {
        Event event = Event::first;
        bool sent = false;
    };
    enum class Presence { present, absent, unreadable };

    static LaunchAnalytics& shared();

    bool enabled = false;
    // Set by the application's wiring, which knows the account folder: the state file, the paths
    // that show an earlier installation, the device identifier and a private atomic file writer.
    QString file;
    QStringList evidence;
    std::function<bool(const QString& text, const QString& path)> store = [](const QString&, const QString&) { return false; };
    std::function<Event()> classify;
    std::function<std::optional<QString>()> device = [] { return std::nullopt; };
    std::function<QCoro::Task<bool>(Event, QString)> send;
    QList<int> delays = {30, 120, 600, 1800, 3600};  // seconds after the 1st, 2nd, … failed try
    std::optional<State> state;
    bool prepared = false;

    // Decides and records the state once per process, from what earlier runs left behind.
    void prepare();
    // Prepares, then tries to send in the background until the service accepts.
    void start();
    // One try: true when the event is delivered and recorded (or was already).
    QCoro::Task<bool> attempt();

    // Whether this process may send at all: release identifier, no isolation override, not a check
    // or render mode, and the user has not said no.
    static bool allowedHere();
    static Presence presence(const QString& path);
    static Event event(const QStringList& paths, bool previousPreferences);
    static QString raw(Event event);
    static std::optional<State> decode(const QByteArray& json);
    static QByteArray encode(const State& state);

private:
    bool write() const;
    QCoro::Task<void> loop();
    bool running_ = false;
};
