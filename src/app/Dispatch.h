#pragma once
#include "app/Mode.h"

#include <QList>

#include <memory>

class QApplication;

// Which of its lives the process leads: a check or render mode, the agent bridge, or the application.
// The entry reads the argument list once, tests the modes of stage A, then "mcp", registers the
// shipped fonts, tests the modes of stage B and otherwise starts the application.
namespace Dispatch {

// The process's arguments, set once first thing by the entry; element 0 is the executable.
const QStringList& args();
void setArgs(const QStringList& args);
QStringList fromArgv(int argc, char** argv);

// The first row of `table` whose flag matches, from row `from` on. `status` is 2 when the row's
// invocation is bad (missing required argument, unmet precondition); the handler must not run then.
struct Decision {
    const Mode* mode = nullptr;
    int row = -1;
    Mode::Call call;
    int status = 0;
};
std::optional<Decision> decide(const QList<Mode>& table, const QStringList& args, int from = 0);

// The agent bridge road: element 1 is exactly "mcp".
bool isAgentBridge(const QStringList& args);

// The application object for a mode of the given display (offscreen ones choose their platform first).
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, Mode::Display display);

// Runs a decided mode with its run pattern and gives the process's status. Needs the application object.
int run(Decision& decision);

// Tests a stage's rows in order and runs the first that applies (going on past a row that continues);
// nothing when none applies. `ensureApp` makes the application object for the mode's display first.
std::optional<int> runStage(const QList<Mode>& table, const QStringList& args,
                            const std::function<void(Mode::Display)>& ensureApp);

}
