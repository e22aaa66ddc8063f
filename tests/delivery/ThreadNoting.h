#pragma once
// Stand-ins that note whether the main thread asked them: the front window is a round trip to the
// display server and the focus may be a question to another program, neither of which the main
// thread may wait for.
#include "platform/memory/MemoryAccessibility.h"
#include "platform/memory/MemoryWorkspace.h"

#include "platform/MainThread.h"

#include <atomic>

// Records which thread asks for the focused box and for its text.
struct ThreadNotingAx : MemoryAccessibility {
    std::atomic<bool> askedOnMain{false};  // for the focus or a box's text
    std::atomic<bool> attributeOnMain{false};  // for anything about an element
    std::atomic<int> valueReads{0};
    std::optional<AxElement> focused() override {
        if (onMainThread()) askedOnMain = true;
        return MemoryAccessibility::focused();
    }
    std::optional<AxElement> focusedIn(qint32 pid) override {
        if (onMainThread()) askedOnMain = true;
        return MemoryAccessibility::focusedIn(pid);
    }
    std::optional<AxElement> seekFocus(qint32 pid) override {
        if (onMainThread()) askedOnMain = true;
        return MemoryAccessibility::seekFocus(pid);
    }
    std::optional<QString> attribute(const AxElement& e, Attribute which) override {
        if (which == Attribute::value) ++valueReads;
        if (onMainThread()) (which == Attribute::value ? askedOnMain : attributeOnMain) = true;
        return MemoryAccessibility::attribute(e, which);
    }
};

// Records which thread reads the front window.
struct ThreadNotingWorkspace : MemoryWorkspace {
    std::atomic<bool> readOnMain{false};
    std::optional<FrontWindow> front() override {
        if (onMainThread()) readOnMain = true;
        return MemoryWorkspace::front();
    }
};
