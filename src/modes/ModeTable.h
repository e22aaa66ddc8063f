#pragma once
#include "app/Mode.h"

#include <QList>

// The command-line modes in the order they are tested; the first match wins. Stage A runs before the
// agent bridge and the font registration, stage B after them.
namespace ModeTable {
const QList<Mode>& stageA();
const QList<Mode>& stageB();

// The agent bridge's stdio server ("mcp" as element 1): serves until its input ends and gives the
// process's status.
using Bridge = std::function<int(int& argc, char** argv)>;
Bridge agentBridge();

// Registers the typefaces shipped with the application for this process (needs the application object).
void registerFonts();
}
