#pragma once
#include "platform/Keys.h"

// XTest keystrokes on the GUI thread's display connection.
class X11Keys : public Keys {
public:
    uint64_t heldModifiers() override;
    bool press(int code, uint64_t flags) override;
    bool tapUnbound() override;
};
