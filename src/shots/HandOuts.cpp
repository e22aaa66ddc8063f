/*
 * Remembers handed-out files by path and size, so that a later comparison reads only those whose
 * size matches.
 */
#include "shots/HandOuts.h"

#include "platform/ReadUpTo.h"

#include <QFile>
#include <QFileInfo>

HandOuts& HandOuts::shared() {
    static HandOuts outs;
    return outs;
}

void HandOuts::add(const QStringList& paths) {
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isFile()) continue;
        // A path given again moves to the end with its present size, so the oldest hand-outs are
        // dropped first.
        files_.removeIf([&](const File& f) { return f.path == path; });
        files_ << File{path, info.size()};
    }
    while (files_.size() > kept) files_.removeFirst();
}

bool HandOuts::copyOf(const QByteArray& bytes, const QList<File>& files) {
    for (const File& f : files) {
        if (f.size != bytes.size()) continue;
        QFile file(f.path);
        if (file.size() != bytes.size() || !file.open(QIODevice::ReadOnly)) continue;
        if (readUpTo(file, bytes.size()) == bytes) return true;
    }
    return false;
}
