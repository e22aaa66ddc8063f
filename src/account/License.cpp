/*
 * Keeps the token and the device identity in two small files and the current denial in memory.
 * Both files are read through read(); readToken() also moves a damaged token file aside, so what
 * looks like a plain query can rename a file. credentialLock() covers the token file, lock() the
 * denial and the cached device ID, and where both are held credentialLock() comes first.
 * readToken() and the functions with Locked or Unlocked in their names take neither of these for
 * themselves and rely on the caller.
 */
#include "account/License.h"

#include "account/CredentialStorage.h"
#include "base/FileTrouble.h"
#include "base/L.h"
#include "base/Paths.h"
#include "base/SetAside.h"
#include "platform/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace License {

std::optional<QString> testDir() {
    static const std::optional<QString> dir = qEnvironmentVariableIsSet("DADIDU_DADUZED_ODO")
                                                  ? std::optional(qEnvironmentVariable("DADIDU_DADUZED_ODO"))
                                                  : std::nullopt;
    return dir;
}

QString dir() {
    // A relative override is resolved against the working directory at the first call; a later
    // change of directory does not move the account files.
    static const QString folder = testDir() ? QDir::cleanPath(QDir::current().absoluteFilePath(*testDir()))
                                            : Paths::support();
    return folder;
}
QString tokenFile() { return dir() + "/license_token"; }
QString deviceFile() { return dir() + "/device_id"; }

std::mutex& credentialLock() {
    static std::mutex m;
    return m;
}
std::mutex& lock() {
    static std::mutex m;
    return m;
}

namespace {
std::optional<Denial> deniedValue;       // under lock()
std::optional<QString> memoryDeviceID;  // under lock()

constexpr qint64 maxFileBytes = 64 * 1024;

// A file or a link in the file's place; a folder there is left alone.
bool fileInPlace(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
}

// A device identity we cannot read is someone's data all the same: it moves aside before a new one
// takes its place.
void keepUnreadableDeviceFile() {
    const QString path = deviceFile();
    if (!fileInPlace(path)) return;
    if (auto aside = SetAside::move(path)) FileTrouble::keptAside(path, *aside);
}

// The device-ID steps; the caller holds lock().
QString deviceIDLocked() {
    // The file wins over the cached ID. The cache matters when the file vanishes or cannot be
    // read: the same ID is written again, so the identity stays stable while the process runs.
    if (auto stored = read(deviceFile())) {
        memoryDeviceID = stored;
        return *stored;
    }
    if (!memoryDeviceID) memoryDeviceID = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    keepUnreadableDeviceFile();
    // The result is not needed here: prepareDeviceStorage() finds a failed write by reading the
    // file back.
    CredentialStorage::write(*memoryDeviceID, deviceFile());
    return *memoryDeviceID;
}
}  // namespace

bool usableToken(const QString& token) {
    if (token.isEmpty() || token.size() > maxFileBytes) return false;
    // Accepts 0x21 to 0x7e, so a space, a line break, DEL or any non-ASCII character makes the
    // token unusable.
    return std::all_of(token.begin(), token.end(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
}

std::optional<QString> read(const QString& path) {
    const std::optional<QByteArray> bytes = PrivateFile::readOwn(path, maxFileBytes);
    if (!bytes) return std::nullopt;
    // Stateless makes a sequence cut off at the end of the file an error; a stateful decoder would
    // hold it back and wait for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(*bytes);
    if (utf8.hasError()) return std::nullopt;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

namespace {
// A regular file of ours in the token's place whose bytes cannot be a token. A blank file only means
// signed out; a link or someone else's file is refused without being touched.
bool damagedToken(const QString& path, const std::optional<QString>& text) {
    if (text) return !usableToken(*text);
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    // Too large for read(), and longer than any usable token, so it counts as damaged without
    // looking at its content.
    if (st.st_size > maxFileBytes) return true;
    const std::optional<QByteArray> bytes = PrivateFile::readOwn(path, maxFileBytes);
    return bytes && !QByteArray(*bytes).trimmed().isEmpty();  // not UTF-8
}
}  // namespace

std::optional<QString> readToken() {
    const QString path = tokenFile();
    std::optional<QString> token = read(path);
    if (token && usableToken(*token)) return token;
    if (damagedToken(path, token)) {
        if (const std::optional<QString> aside = keepAsideUnlocked())
            FileTrouble::movedAside(L("保存的登录信息已损坏，已退出登录；原文件另存为 %@。请重新登录。", *aside));
    }
    return std::nullopt;
}

std::optional<QString> storedToken() {
    std::lock_guard guard(credentialLock());
    return readToken();
}

QString deviceID() {
    std::lock_guard guard(lock());
    return deviceIDLocked();
}

bool prepareDeviceStorage() {
    const QString id = deviceID();
    return read(deviceFile()) == id;
}

bool save(const QString& token) {
    // prepareDeviceStorage() takes and releases lock(), so it has to run before credentialLock()
    // is taken, not inside a section that already holds lock().
    if (!usableToken(token) || !prepareDeviceStorage()) return false;
    std::lock_guard credential(credentialLock());
    const bool ok = CredentialStorage::write(token, tokenFile());
    if (ok) {
        // The denial is cleared while credentialLock() is still held. CloudToken::read() takes
        // that lock first, so it cannot meet the new token together with the old denial.
        std::lock_guard guard(lock());
        deniedValue.reset();
    }
    return ok;
}

bool forgetUnlocked() {
    if (::unlink(QFile::encodeName(tokenFile()).constData()) == 0) return true;
    // A file that is already missing counts as forgotten, so signing out twice succeeds.
    return errno == ENOENT;
}

std::optional<QString> keepAsideUnlocked() {
    if (!fileInPlace(tokenFile())) return std::nullopt;
    // The move is tried first to preserve the file; only when it fails is the token deleted, and
    // then there is no new path to return.
    if (std::optional<QString> aside = SetAside::move(tokenFile())) return aside;
    forgetUnlocked();
    return std::nullopt;
}

std::optional<Denial> denied() {
    std::lock_guard guard(lock());
    return deniedValue;
}
void setDenied(std::optional<Denial> denial) {
    std::lock_guard guard(lock());
    deniedValue = std::move(denial);
}

}  // namespace License
