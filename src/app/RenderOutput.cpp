#include "app/RenderOutput.h"

#include <QSaveFile>

#include <cstdio>

namespace RenderOutput {

bool write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

int status(bool written, const QString& path) {
    if (written) return 0;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::fflush(stderr);
    return 1;
}

int finish(const QString& path, const QByteArray& bytes) {
    return status(!bytes.isEmpty() && write(path, bytes), path);
}

}
