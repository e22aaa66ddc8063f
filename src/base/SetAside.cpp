#include "base/SetAside.h"

#include "platform/PrivateFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace SetAside {
namespace {
constexpr int maxTries = 1000;

QString candidate(const QString& path, const QDateTime& at, int n) {
    const QString base = path + QStringLiteral(".bad-") + at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return n < 2 ? base : base + QStringLiteral(" %1").arg(n);
}

// A new private file holding `bytes`, written whole or not at all; EEXIST when the name is taken.
int copyNew(const QByteArray& bytes, const QString& to) {
    const PrivateFile::Replaced made = PrivateFile::create(to, bytes);
    if (made.inPlace()) return 0;
    return made.error != 0 ? made.error : EIO;
}

template <typename Place>
std::optional<QString> firstFree(const QString& path, const QDateTime& at, Place place) {
    for (int n = 1; n <= maxTries; ++n) {
        const QString target = candidate(path, at, n);
        const int error = place(target);
        if (error == 0) return target;
        if (error != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

std::optional<QString> move(const QString& path, const QDateTime& at) {
    return firstFree(path, at, [&](const QString& to) { return PrivateFile::renameNew(path, to); });
}

std::optional<QString> copy(const QString& path, const QDateTime& at) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return firstFree(path, at, [&](const QString& to) { return copyNew(bytes, to); });
}
}  // namespace SetAside
