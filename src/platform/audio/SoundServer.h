#pragma once
#include <QString>

#include <optional>

// The sound server as this process follows it: a connection of its own, on a thread of its own, that
// keeps the default input up to date and, while the server is away (not started yet, crashed,
// restarting, or alive but not answering), tries again every second, so that a server that comes
// back is heard without restarting the app. Started on first use.
namespace SoundServer {
struct Input {
    QString name;         // the server's name for the source, to record from
    QString description;  // what the user sees
    int rate = 0;
    int channels = 0;
};
// The default input as last seen, at once; nothing while there is no server, it has no input or it
// has not answered yet.
std::optional<Input> defaultInput();
// The same, but the first call waits (at most two seconds) for the first answer: for worker threads.
std::optional<Input> firstInput();
// A recording could not start: look again now rather than at the next change or retry.
void recheck();
}  // namespace SoundServer
