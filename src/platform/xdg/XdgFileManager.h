#pragma once
#include "platform/FileManager.h"

// The desktop's default applications (QDesktopServices) and the FileManager1 bus interface.
class XdgFileManager : public FileManager {
public:
    void open(const QString& path) override;
    void reveal(const QString& path) override;
};
