/*
 * Loads and saves the user's word list without losing a file that cannot be read. load() first
 * moves such a file aside, then lets Vocab seed the list, and finally updates the app name in
 * comment lines, writing back only if something changed. The flag it returns is false when an
 * existing file could neither be read nor moved aside, or when the later read fails.
 */
#include "window/VocabFile.h"

#include "base/FileTrouble.h"
#include "base/Paths.h"
#include "base/SetAside.h"
#include "base/StoredFile.h"
#include "speech/Vocab.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace VocabFile {
namespace {
// The whole file as UTF-8; nothing when it cannot be opened or does not decode.
std::optional<QString> readUtf8(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll() has no failure result of its own, so a read that broke off shows only here.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    auto decode = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work during this conversion to QString, so hasError() means something
    // only afterwards. Being stateless, it also counts a character cut off at the end as an error.
    QString text = decode(bytes);
    if (decode.hasError()) return std::nullopt;
    return text;
}

QString rewriteLine(QString line) {
    // Only comment lines are touched; a word entry that contains one of these names stays as the
    // user wrote it.
    if (!line.startsWith(QLatin1String("# "))) return line;
    line.replace(QStringLiteral("# 潮沃「圈来讲」词本:"), QStringLiteral("# Vorn Tide「圈来讲」词本:"));
    line.replace(QStringLiteral("不用重开潮沃"), QStringLiteral("不用重开 Vorn Tide"));
    line.replace(QStringLiteral("# Tidel「圈来讲」词本:"), QStringLiteral("# Vorn Tide「圈来讲」词本:"));
    line.replace(QStringLiteral("不用重开 Tidel"), QStringLiteral("不用重开 Vorn Tide"));
    return line;
}
}  // namespace

QString rewriteLegacy(const QString& text) {
    // Splitting and joining on the same character keeps blank lines and a final newline, so text
    // without an old name comes back equal and load() skips the write.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = rewriteLine(line);
    return lines.join(QLatin1Char('\n'));
}

namespace {
// Its bytes are the user's: they are kept beside, never under, the new file, which keeps the lines that
// could be read.
bool keepUnreadable(const QString& path) {
    QFile file(path);
    // Read before the move, after which nothing is left at `path`.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const std::optional<QString> aside = SetAside::move(path);
    if (!aside) return false;
    FileTrouble::keptAside(path, *aside);
    const QString readable = Vocab::decode(bytes).text;
    // Without any readable entry no file is written, which leaves the place free for
    // Vocab::seed().
    if (!Vocab::parse(readable).isEmpty()) save(readable);
    return true;
}
}  // namespace

Loaded load() {
    const QString path = Vocab::userFile();
    const QFileInfo info(path);
    // A symlink whose target is gone counts as not existing, hence the second test.
    if ((info.exists() || info.isSymLink()) && !readUtf8(path) && !keepUnreadable(path)) return {QString(), false};
    Vocab::seed();
    if (!QFileInfo::exists(path)) return {QString(), true};
    const std::optional<QString> read = readUtf8(path);
    if (!read) return {QString(), false};
    const QString text = rewriteLegacy(*read);
    if (text != *read) save(text);
    return {text, true};
}

bool save(const QString& text) {
    const QString path = Vocab::userFile();
    if (!Paths::ensurePrivateDir(QFileInfo(path).absolutePath())) return false;
    return StoredFile::replace(path, text.toUtf8());
}
}
