#include "platform/Workspace.h"

#include "platform/x11/X11Workspace.h"

namespace {
Workspace* installed = nullptr;
}

Workspace& Workspace::shared() {
    if (installed) return *installed;
    static X11Workspace real;
    return real;
}

void Workspace::install(Workspace* workspace) { installed = workspace; }
