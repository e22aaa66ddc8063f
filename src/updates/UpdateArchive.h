#pragma once
#include <QByteArray>
#include <QString>

// The downloaded release archive: its signature is checked over the exact bytes before anything reads
// the archive, and only then is it unpacked, entry by entry, into a fresh folder. Safe on any thread.
namespace UpdateArchive {
// Ed25519 over `data`; false for a key that is not 32 bytes or a signature that is not 64.
bool verify(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);
// The same over a file's contents (mapped, not copied).
bool verifyFile(const QString& path, const QByteArray& signature, const QByteArray& publicKey);

enum class Fault {
    none,
    unreadable,   // not an archive we read, or cut short
    unsafeEntry,  // an absolute path, "..", a link leaving the tree, a device, fifo or hard link
    tooLarge,     // more than the caps below
    write,        // the disk refused
};
constexpr qint64 maxUnpackedBytes = 2LL * 1024 * 1024 * 1024;
constexpr int maxEntries = 100000;

// Unpacks into `folder`, which must exist and be empty. On a fault the folder may hold part of the
// archive; the caller removes it. Modes are kept without set-id bits and without group or other
// write.
Fault unpack(const QString& archive, const QString& folder);
}
