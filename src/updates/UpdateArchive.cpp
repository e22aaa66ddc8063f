/*
 * Checks an Ed25519 signature over a release archive and unpacks a tar archive into a folder. Both
 * verify functions end in verifyBytes. unpack() does not check the signature itself, so the caller
 * must verify first. It takes one entry at a time: count it, check its path and type, rewrite
 * path, mode and owner, then copy its data under a size cap shared by the whole archive. The first
 * fault stops the loop and leaves what was written so far.
 */
#include "updates/UpdateArchive.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <memory>
#include <unistd.h>

namespace UpdateArchive {
namespace {
bool verifyBytes(const unsigned char* data, size_t size, const QByteArray& signature, const QByteArray& key) {
    // The calls below read exactly 32 and 64 bytes through raw pointers, so the lengths must be
    // settled first.
    if (key.size() != 32 || signature.size() != 64) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), 32),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so the digest argument has to stay null.
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    // Compared with 1 because OpenSSL may report errors as negative values, which would count as
    // true in a plain test.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()), 64, data, size) == 1;
}

// A relative path that stays inside the tree: no empty start, no "..", no absolute form.
bool insideTree(const QString& path) {
    if (path.isEmpty() || path.startsWith('/')) return false;
    const QStringList parts = path.split('/', Qt::SkipEmptyParts);
    // Whole components are compared: "a/../b" is refused although it would resolve inside the
    // tree, while "a..b" is an ordinary name.
    return !parts.isEmpty() && !parts.contains("..");
}

// A symbolic link may only point down from its own folder: relative and without "..". Chains of such
// links cannot leave the tree, whatever order they come in.
bool linkStaysInside(const QString& target) {
    return !target.isEmpty() && !target.startsWith('/') && !target.split('/').contains("..");
}

bool safeEntry(archive_entry* e) {
    const char* raw = archive_entry_pathname(e);
    if (!raw) return false;
    const QString path = QString::fromUtf8(raw);
    if (!insideTree(path)) return false;
    // Tested before the file type because a hard link can be recorded as a regular file, and its
    // target is a second path that insideTree() has not seen.
    if (archive_entry_hardlink(e)) return false;
    switch (archive_entry_filetype(e)) {
    case AE_IFREG:
    case AE_IFDIR:
        return true;
    case AE_IFLNK: {
        const char* target = archive_entry_symlink(e);
        return target && linkStaysInside(QString::fromUtf8(target));
    }
    default:
        return false;  // devices, fifos, sockets
    }
}

using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;
using Writer = std::unique_ptr<archive, decltype(&archive_write_free)>;

Fault copyData(archive* in, archive* out, qint64& total) {
    const void* buffer = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int r = archive_read_data_block(in, &buffer, &size, &offset);
        if (r == ARCHIVE_EOF) return Fault::none;
        // Warnings from libarchive count as faults too, so a doubtful block is not written.
        if (r != ARCHIVE_OK) return Fault::unreadable;
        // Added before the write, so the block that crosses the cap never reaches the disk. The
        // total belongs to unpack() and runs on across entries: many small files hit the cap just
        // as one large file does.
        total += qint64(size);
        if (total > maxUnpackedBytes) return Fault::tooLarge;
        if (archive_write_data_block(out, buffer, size, offset) != ARCHIVE_OK) return Fault::write;
    }
}
}  // namespace

bool verify(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey) {
    return verifyBytes(reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()), signature, publicKey);
}

bool verifyFile(const QString& path, const QByteArray& signature, const QByteArray& publicKey) {
    QFile file(path);
    // An empty file is refused here, as there would be nothing to map.
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) return false;
    const uchar* data = file.map(0, file.size());
    if (!data) return false;
    const bool ok = verifyBytes(data, size_t(file.size()), signature, publicKey);
    file.unmap(const_cast<uchar*>(data));
    return ok;
}

Fault unpack(const QString& archivePath, const QString& folder) {
    Reader in(archive_read_new(), &archive_read_free);
    archive_read_support_filter_all(in.get());
    archive_read_support_format_tar(in.get());
    if (archive_read_open_filename(in.get(), QFile::encodeName(archivePath).constData(), 64 * 1024) != ARCHIVE_OK)
        return Fault::unreadable;
    Writer out(archive_write_disk_new(), &archive_write_free);
    // Entries are checked above and written under an absolute prefix, so the path rules are ours.
    archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_TIME);
    const QByteArray root = QFile::encodeName(QDir(folder).absolutePath()) + '/';
    qint64 total = 0;
    int entries = 0;
    archive_entry* e = nullptr;
    for (;;) {
        const int r = archive_read_next_header(in.get(), &e);
        if (r == ARCHIVE_EOF) break;
        // As in copyData, anything but a clean result ends the unpacking, including a warning.
        if (r != ARCHIVE_OK) return Fault::unreadable;
        // Entry 100000 is still accepted; entry 100001 fails before anything of it is written.
        if (++entries > maxEntries) return Fault::tooLarge;
        // Must come before the prefix is added: afterwards the path is absolute and insideTree()
        // would refuse it.
        if (!safeEntry(e)) return Fault::unsafeEntry;
        archive_entry_set_pathname(e, (root + archive_entry_pathname(e)).constData());
        // A mode of 04775 becomes 0755 and 0666 becomes 0644.
        archive_entry_set_perm(e, archive_entry_perm(e) & 0755);
        archive_entry_set_uid(e, geteuid());
        archive_entry_set_gid(e, getegid());
        if (archive_write_header(out.get(), e) != ARCHIVE_OK) return Fault::write;
        if (archive_entry_size(e) > 0)
            if (const Fault f = copyData(in.get(), out.get(), total); f != Fault::none) return f;
        if (archive_write_finish_entry(out.get()) != ARCHIVE_OK) return Fault::write;
    }
    // Closing carries out postponed work such as folder times, so a failure here still means an
    // incomplete tree.
    return archive_write_close(out.get()) == ARCHIVE_OK ? Fault::none : Fault::write;
}
}
