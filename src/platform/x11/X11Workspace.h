#pragma once
#include "platform/Workspace.h"

// The active window through EWMH (_NET_ACTIVE_WINDOW, _NET_WM_PID, WM_CLASS, _NET_WM_NAME); without a
// window manager, the top-level window that holds the input focus.
class X11Workspace : public Workspace {
public:
    std::optional<FrontWindow> front() override;
};
