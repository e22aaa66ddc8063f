#pragma once
#include <QStringList>

// The hooks between folders that the application wires at start (WindowPorts, AgentPorts and their
// kin). A hook left empty, or still the stand-in it was declared with, quietly turns its feature into
// nothing; start-up names every such hook in the log.
namespace HookCheck {
// The hooks of this process not wired yet, as "WindowPorts.menuBar".
QStringList unset();
// One log line per hook not wired.
void report();
}
