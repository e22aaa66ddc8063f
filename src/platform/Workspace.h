#pragma once
#include <QString>
#include <optional>

// The window the user is working in: the active top-level window, its process and its class.
struct FrontWindow {
    quint64 window = 0;  // the top-level window's id
    qint32 pid = 0;      // 0 when the window does not tell
    QString wmClass;     // the class part of WM_CLASS ("XTerm"), which names the application
    QString wmInstance;  // the instance part ("xterm")
    QString title;

    // What a person would call the application.
    QString appName() const { return !wmClass.isEmpty() ? wmClass : !wmInstance.isEmpty() ? wmInstance : QString(); }
};

// Any thread; every call answers at once from the display server, never from another program.
class Workspace {
public:
    virtual ~Workspace() = default;

    static Workspace& shared();  // platform/Platform.h

    // None when there is no display or no window has the focus.
    virtual std::optional<FrontWindow> front() = 0;
};
