#pragma once
#include "platform/InputEvent.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

// Global keyboard and mouse-button input, for the trigger keys and the paste watch.
//
// Watching: every key and button event of the desktop arrives through `input`, on the GUI thread and
// in the order the server saw them, whatever window has the focus and whatever grab is active.
// Watching never takes anything away from other applications.
//
// Swallowing: an owner that must keep a key combination or a mouse button from the focused
// application asks for passive grabs with `setGrabs`. When a grabbed press happens, the owner's
// `decide` runs on the GUI thread (after `input` has delivered that press) and answers at once:
//   true  - swallow: the press and everything up to its release never reach another application;
//   false - not ours after all: the press is replayed to the window it would have gone to.
// A decision that does not come within `decisionTimeoutMs` counts as the grab's `fallback`.
// Grabs are exact: a keyboard grab holds its key with exactly `flags` of the four combination
// modifiers held (or with any further ones when `extraModifiers`), in every Caps Lock and Num Lock
// state; a mouse grab holds its button whatever modifiers are held. Call `setGrabs` again whenever
// what should be swallowed changes; it replaces the owner's previous grabs.
//
// Health: `enabled()` is false while the connection is missing or lost, or while a grab was refused
// (another program holds that combination). `start()` re-arms both and may be called any time; the
// application's heartbeat calls it while the tap is disabled.
class EventTap : public QObject {
    Q_OBJECT
public:
    struct Grab {
        enum class Device { keyboard, mouse };
        Device device = Device::keyboard;
        int code = -1;               // the design's key code, or the mouse button number
        uint64_t flags = 0;          // keyboard: the ModifierFlag::combo bits that must be held
        bool extraModifiers = false; // keyboard: also hold it when further modifiers are held
        bool fallback = true;        // swallow when the decision does not come in time

        bool matches(const InputEvent& press) const;
        bool operator==(const Grab&) const = default;
    };
    using Decide = std::function<bool(const InputEvent& press)>;

    static constexpr int decisionTimeoutMs = 250;

    // The process-wide tap (platform/Platform.h).
    static EventTap& shared();

    // Starts watching if it is not already, and retries refused grabs. Never blocks.
    virtual void start() = 0;
    virtual bool enabled() const = 0;
    // Replaces every grab held for `owner`; an empty list releases them. Main thread only.
    void setGrabs(const void* owner, const QList<Grab>& grabs, Decide decide);
    void releaseGrabs(const void* owner) { setGrabs(owner, {}, {}); }
    // The union of every owner's grabs, as they are to be placed on the server.
    QList<Grab> grabs() const;

signals:
    void input(const InputEvent& event);

protected:
    // The union of the grabs changed: place `now` instead of what was placed before.
    virtual void grabsChanged(const QList<Grab>& now) = 0;
    // Asks the owners whose grab holds this press; true when one of them swallows it.
    bool decide(const InputEvent& press);

private:
    struct Owner {
        QList<Grab> grabs;
        Decide decide;
    };
    QHash<const void*, Owner> owners;
};
