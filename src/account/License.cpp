#include "account/License.h"

#include "account/CredentialStorage.h"
#include "base/Paths.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QUuid>

#include <cerrno>
#include <unistd.h>

namespace License {

std::optional<QString> testDir() {
    static const std::optional<QString> dir = qEnvironmentVariableIsSet("DADIDU_DADUZED_ODO")
                                                  ? std::optional(qEnvironmentVariable("DADIDU_DADUZED_ODO"))
                                                  : std::nullopt;
    return dir;
}

QString dir() {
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

// The device-ID steps; the caller holds lock().
QString deviceIDLocked() {
    if (auto stored = read(deviceFile())) {
        memoryDeviceID = stored;
        return *stored;
    }
    if (!memoryDeviceID) memoryDeviceID = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    CredentialStorage::write(*memoryDeviceID, deviceFile());
    return *memoryDeviceID;
}
}  // namespace

std::optional<QString> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) return std::nullopt;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

std::optional<QString> storedToken() {
    std::lock_guard guard(credentialLock());
    return read(tokenFile());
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
    if (!prepareDeviceStorage()) return false;
    std::lock_guard credential(credentialLock());
    const bool ok = CredentialStorage::write(token, tokenFile());
    if (ok) {
        std::lock_guard guard(lock());
        deniedValue.reset();
    }
    return ok;
}

bool forgetUnlocked() {
    if (::unlink(QFile::encodeName(tokenFile()).constData()) == 0) return true;
    return errno == ENOENT;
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
