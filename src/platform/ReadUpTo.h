#pragma once
#include <QByteArray>

class QIODevice;

// Reads from the device until its end or `limit` bytes, whichever comes first. The buffer grows with
// what arrives: QIODevice::read(limit) allocates the whole limit before it reads, so a cap of hundreds
// of megabytes cost that much address space for every small file (and kept it with the bytes).
QByteArray readUpTo(QIODevice& device, qint64 limit);
