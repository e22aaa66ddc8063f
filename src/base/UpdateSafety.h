#pragma once
#include <QUuid>

#include <optional>

// Keeps an update from relaunching the application while user-visible work runs (a capture being
// delivered, a screenshot pasting, an export, an agent reply), and keeps new work from starting once a
// relaunch has begun. Main thread only.
//
// A producer asks when its work becomes real and ends its own item on every exit path, after the last
// side effect:
//   const auto work = UpdateSafety::begin();
//   if (!work) return;               // restarting: do not start
//   ...                              // the work
//   UpdateSafety::end(*work);
// The updater relaunches only when idle(), and sets restarting in the same turn.
namespace UpdateSafety {
// A new work item, or none while a relaunch is under way.
std::optional<QUuid> begin();
// For a producer that made its own identifier: registers it unless restarting; false when refused.
bool insert(const QUuid& id);
// Ends one item; an unknown or already ended item is ignored.
void end(const QUuid& id);
// No work in flight.
bool idle();
// How many items are in flight (diagnostics).
int count();
// True once the updater lets a relaunch go ahead; no new work may begin then.
bool restarting();
void setRestarting(bool on);
}
