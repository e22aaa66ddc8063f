#include "platform/FileManager.h"

#include "platform/xdg/XdgFileManager.h"

namespace {
FileManager* installed = nullptr;
}

FileManager& FileManager::shared() {
    if (installed) return *installed;
    static XdgFileManager real;
    return real;
}

void FileManager::install(FileManager* manager) { installed = manager; }
