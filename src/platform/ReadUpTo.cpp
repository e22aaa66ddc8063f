#include "platform/ReadUpTo.h"

#include <QIODevice>

#include <algorithm>

QByteArray readUpTo(QIODevice& device, qint64 limit) {
    QByteArray bytes;
    // A file says its size: one allocation of the right length in the common case.
    if (!device.isSequential()) bytes.reserve(qsizetype(std::clamp<qint64>(device.size() - device.pos(), 0, limit)));
    char chunk[64 * 1024];
    while (bytes.size() < limit) {
        const qint64 n = device.read(chunk, std::min<qint64>(qint64(sizeof chunk), limit - bytes.size()));
        if (n <= 0) break;
        bytes.append(chunk, qsizetype(n));
    }
    return bytes;
}
