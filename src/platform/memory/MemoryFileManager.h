#pragma once
#include "platform/FileManager.h"

#include <QStringList>

// Remembers what it was asked, for tests.
class MemoryFileManager : public FileManager {
public:
    void open(const QString& path) override { opened << path; }
    void reveal(const QString& path) override { revealed << path; }
    QStringList opened, revealed;
};
