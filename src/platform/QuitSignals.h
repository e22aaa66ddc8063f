#pragma once
#include <functional>

// The signals a session sends to end a program (SIGTERM at logout, SIGINT, SIGHUP) end ours the
// normal way, through `quit` on the GUI thread, so that queued writes settle before the process goes.
// A quit that takes longer than `graceSeconds` is cut short; a second signal ends it at once.
namespace QuitSignals {
void install(std::function<void()> quit, unsigned graceSeconds = 3);
}
