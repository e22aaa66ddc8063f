#pragma once
#include <QString>
#include <QStringList>

// Hands a file to the desktop: open it in its default application, or show it selected in the file
// manager. Main thread only; neither call waits for the other program.
class FileManager {
public:
    virtual ~FileManager() = default;

    // The desktop's own, or what a test installed.
    static FileManager& shared();
    static void install(FileManager* manager);

    virtual void open(const QString& path) = 0;
    // org.freedesktop.FileManager1.ShowItems on the session bus; where nobody answers it, the
    // containing folder is opened instead.
    virtual void reveal(const QString& path) = 0;
};

// Remembers what it was asked, for tests.
class MemoryFileManager : public FileManager {
public:
    void open(const QString& path) override { opened << path; }
    void reveal(const QString& path) override { revealed << path; }
    QStringList opened, revealed;
};
