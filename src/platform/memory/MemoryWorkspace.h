#pragma once
#include "platform/Workspace.h"

// The front window, set by hand, for tests.
class MemoryWorkspace : public Workspace {
public:
    std::optional<FrontWindow> front() override { return current; }
    std::optional<FrontWindow> current;
};
