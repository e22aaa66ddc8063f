#pragma once
// What every fuzz target shares: the input as bytes or text, split in two at the first NUL, and a
// scratch home so that nothing a target writes reaches the real one.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace FuzzInput {

// Warnings about the hostile input are expected by the thousand: printing them only slows the run.
inline const bool quiet = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return true;
}();

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString text(const std::uint8_t* data, std::size_t size) { return QString::fromUtf8(bytes(data, size)); }

// The part before the first NUL and the part after it (empty when there is none).
inline std::pair<QByteArray, QByteArray> halves(const std::uint8_t* data, std::size_t size) {
    const QByteArray all = bytes(data, size);
    const qsizetype cut = all.indexOf('\0');
    if (cut < 0) return {all, {}};
    return {all.left(cut), all.mid(cut + 1)};
}

// A private home for the whole run: every path of the program is rebased on it.
inline const QString& home() {
    static QTemporaryDir dir;
    static const bool set = [] {
        qputenv("CFFIXED_USER_HOME", dir.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
        return true;
    }();
    (void)set;
    static const QString path = dir.path();
    return path;
}

// Writes `content` to `name` in the scratch home and gives its path.
inline QString file(const QString& name, const QByteArray& content) {
    const QString path = QDir(home()).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
    return path;
}

}  // namespace FuzzInput
