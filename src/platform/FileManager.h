#pragma once
#include <QString>

// Hands a file to the desktop: open it in its default application, or show it selected in the file
// manager. Main thread only; neither call waits for the other program.
class FileManager {
public:
    virtual ~FileManager() = default;

    // The desktop's own, or the in-memory one (platform/Platform.h).
    static FileManager& shared();

    virtual void open(const QString& path) = 0;
    // org.freedesktop.FileManager1.ShowItems on the session bus; where nobody answers it, the
    // containing folder is opened instead.
    virtual void reveal(const QString& path) = 0;
};
