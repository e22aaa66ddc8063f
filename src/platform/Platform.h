#pragma once

class Accessibility;
class EventTap;
class FileManager;
class Keys;
class Pasteboard;
class Workspace;

// The desktop backends of this process: the X11 set for the application, or the in-memory set
// where nothing may reach the desktop (the unit tests). The set is chosen once, at start; each
// backend of it is built the first time it is asked for, so a mode that never touches the clipboard
// never connects to it. Every interface's `shared()` answers from here.
namespace Platform {
enum class Kind { x11, memory };

// Chooses the set; only the first call counts. Nothing chosen means the X11 set.
void load(Kind kind);
Kind kind();

// A test puts a backend of its own in front of the loaded one, until it drops it.
void use(Accessibility* backend);
void use(EventTap* backend);
void use(FileManager* backend);
void use(Keys* backend);
void use(Pasteboard* backend);
void use(Workspace* backend);
template <class Backend> void drop() { use(static_cast<Backend*>(nullptr)); }
}  // namespace Platform
