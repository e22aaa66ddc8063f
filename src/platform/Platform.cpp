#include "platform/Platform.h"

#include "platform/QtPasteboard.h"
#include "platform/atspi/AtspiAccessibility.h"
#include "platform/memory/MemoryAccessibility.h"
#include "platform/memory/MemoryEventTap.h"
#include "platform/memory/MemoryFileManager.h"
#include "platform/memory/MemoryKeys.h"
#include "platform/memory/MemoryPasteboard.h"
#include "platform/memory/MemoryWorkspace.h"
#include "platform/x11/X11EventTap.h"
#include "platform/x11/X11Keys.h"
#include "platform/x11/X11Workspace.h"
#include "platform/xdg/XdgFileManager.h"

#include <atomic>

namespace {
std::atomic<int> chosen{-1};

Platform::Kind current() {
    int none = -1;
    chosen.compare_exchange_strong(none, int(Platform::Kind::x11));
    return Platform::Kind(chosen.load());
}

template <class Backend> Backend*& inFront() {
    static Backend* backend = nullptr;
    return backend;
}

template <class Built> Built& built() {
    static Built backend;
    return backend;
}

// The accessibility backend's thread may outlive static teardown.
template <> AtspiAccessibility& built<AtspiAccessibility>() {
    static auto* backend = new AtspiAccessibility;
    return *backend;
}

template <class Backend, class Real, class Memory> Backend& backend() {
    if (Backend* mine = inFront<Backend>()) return *mine;
    if (current() == Platform::Kind::memory) return built<Memory>();
    return built<Real>();
}
}  // namespace

void Platform::load(Kind kind) {
    int none = -1;
    chosen.compare_exchange_strong(none, int(kind));
}

Platform::Kind Platform::kind() { return current(); }

void Platform::use(Accessibility* mine) { inFront<Accessibility>() = mine; }
void Platform::use(EventTap* mine) { inFront<EventTap>() = mine; }
void Platform::use(FileManager* mine) { inFront<FileManager>() = mine; }
void Platform::use(Keys* mine) { inFront<Keys>() = mine; }
void Platform::use(Pasteboard* mine) { inFront<Pasteboard>() = mine; }
void Platform::use(Workspace* mine) { inFront<Workspace>() = mine; }

Accessibility& Accessibility::shared() { return backend<Accessibility, AtspiAccessibility, MemoryAccessibility>(); }
EventTap& EventTap::shared() { return backend<EventTap, X11EventTap, MemoryEventTap>(); }
FileManager& FileManager::shared() { return backend<FileManager, XdgFileManager, MemoryFileManager>(); }
Keys& Keys::shared() { return backend<Keys, X11Keys, MemoryKeys>(); }
Pasteboard& Pasteboard::general() { return backend<Pasteboard, QtPasteboard, MemoryPasteboard>(); }
Workspace& Workspace::shared() { return backend<Workspace, X11Workspace, MemoryWorkspace>(); }
