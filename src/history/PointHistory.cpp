/*
 * Keeps finished captures as lines of JSON, beside folders for recordings and raw screenshots.
 * Saving checks the folder, brings the recording and figure to the disk, appends the line and then
 * posts the news. A late result takes another path: the whole file is read, one line is changed or
 * added in memory, and the file is replaced. One mutex covers store(), completeCreditResult() and
 * clear(), and they leave notifications until it is released. Saving, completing, opening and
 * summing up first ask usable() about the folder.
 */
#include "history/PointHistory.h"

#include "base/ByteSize.h"
#include "base/FileTrouble.h"
#include "base/FreeName.h"
#include "base/L.h"
#include "base/Notifications.h"
#include "base/Paths.h"
#include "base/StoredFile.h"
#include "platform/FileManager.h"
#include "platform/Trash.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutex>
#include <QStringDecoder>
#include <QUuid>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Not recursive: code that runs with it held, such as rewrite(), must not call store(),
// completeCreditResult() or clear().
QMutex& lock() {
    static QMutex m;
    return m;
}

constexpr auto privateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")); }

QString trimmedString(const QJsonValue& v) { return v.isString() ? v.toString().trimmed() : QString(); }

// Compact output has no raw line breaks (those inside strings are escaped), so an entry stays on
// one line.
QByteArray serialize(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// Moves the recording under a free name; a move across file systems copies, then removes the original.
std::optional<QString> moveRecording(const QString& from, const QString& audioDir, const QString& base) {
    const QFileInfo src(from);
    if (!src.isFile()) return std::nullopt;
    const QString name = FreeName::pick(audioDir, base, src.suffix());
    const QString to = audioDir + "/" + name;
    if (!QFile::rename(from, to)) return std::nullopt;
    QFile::setPermissions(to, privateFile);
    return "audio/" + name;
}

// The figure was written unsynced, to be pasted at once: it reaches the disk before the line naming it.
void settleFigure(QJsonObject& entry, const QString& figures) {
    // A name with a slash could point outside `figures`, so it is dropped from the entry, as is a
    // figure that cannot be flushed. Without a `figures` folder the name stays as given.
    const QString name = entry.value("image").toString();
    if (name.isEmpty() || figures.isEmpty()) return;
    if (name.contains('/') || !StoredFile::settle(figures + "/" + name)) entry.remove("image");
}

void post(bool successful) {
    Notifications::shared().post(PointHistory::changed);
    if (successful) Notifications::shared().post(PointHistory::completed);
}

// The rewrite of completeCreditResult, on the in-memory copy of the file.
PointHistory::Rewrite rewrite(const PointHistory::CreditResult& result) {
    using P = PointHistory::Problem;
    // Expects the lock to be held. Every problem found while reading returns before the replace at
    // the end, so the file is not touched.
    PointHistory::Rewrite out;
    if (!PointHistory::usable()) return {false, false, P::unreadable};
    const QString op = result.operationId.toLower();
    QByteArray text;
    QFile f(PointHistory::file());
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) return {false, false, P::unreadable};
        text = f.readAll();
        f.close();
        // Bytes that are not valid UTF-8 stop the rewrite, rather than being written back changed.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(text);
        if (utf8.hasError()) return {false, false, P::unreadable};
    }
    QList<QByteArray> pieces = text.split('\n');
    bool found = false;
    for (QByteArray& piece : pieces) {
        const QJsonDocument doc = QJsonDocument::fromJson(piece);
        // Pieces that are not JSON objects, the empty one after the last newline included, go back
        // as they were when the pieces are joined.
        if (!doc.isObject()) continue;
        QJsonObject o = doc.object();
        const QJsonValue id = o.value("credit_operation_id");
        if (!id.isString() || id.toString().toLower() != op) continue;
        // Two lines with the same id leave no way to tell which one is meant. The loop therefore
        // runs on after a match, even one already complete.
        if (found) return {false, false, P::identityConflict};
        found = true;
        const bool complete = o.value("raw") == QJsonValue(result.raw) && o.value("pasted") == QJsonValue(result.text) &&
                              !o.contains("fallback") && o.value("text_result_success") == QJsonValue(true);
        if (complete) continue;
        // Taken before the fields change, so a line that already counted as a success is not
        // announced as completed again.
        const bool wasSuccessful = PointHistory::isSuccessful(o);
        o["raw"] = result.raw;
        o["pasted"] = result.text;
        o.remove("fallback");
        o["text_result_success"] = true;
        // A missing translation_requested compares unequal to true and gives false.
        o["translated"] = o.value("translation_requested") == QJsonValue(true);
        piece = serialize(o);
        out.changed = true;
        out.newlySuccessful = out.newlySuccessful || !wasSuccessful;
    }
    // The line already holds this result: nothing is written, and the caller posts nothing.
    if (found && !out.changed) return out;
    if (!found) {
        // "a\n" splits into "a" and an empty piece. Dropping that piece and adding the new line
        // plus an empty one joins to "a\nnew\n"; a file without a final newline ends up the same
        // way.
        if (pieces.last().isEmpty()) pieces.removeLast();
        // Rebuilt from the result alone, so `time` is the moment of recovery. 48000 samples give
        // an audio_s of 2.0.
        QJsonObject line{{"time", stamp()},
                         {"credit_operation_id", op},
                         {"raw", result.raw},
                         {"pasted", result.text},
                         {"text_result_success", true},
                         {"audio_s", double(result.audioSamples) / 24000.0},
                         {"path", "credit-recovered"}};
        pieces << serialize(line) << QByteArray();
        out.changed = out.newlySuccessful = true;
    }
    if (!Paths::ensurePrivateDir(PointHistory::dir())) return {false, false, P::writeFailed};
    if (!StoredFile::replace(PointHistory::file(), pieces.join('\n'))) return {false, false, P::writeFailed};
    return out;
}
}

QString PointHistory::dir() {
    const QString over = qEnvironmentVariable("DADIDU_DADUZED_ODO");
    return over.isEmpty() ? Paths::support() + "/history" : over + "/history";
}

QString PointHistory::file() { return dir() + "/history.jsonl"; }

bool PointHistory::usable(const QString& folder) {
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it and report the target. A missing
    // folder is fine; any other failure counts as unusable without a message.
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) return true;
    FileTrouble::tell(folder, S_ISLNK(st.st_mode) ? L("记录文件夹 %@ 是一个链接，为安全起见不读也不写", folder)
                                                  : L("记录文件夹 %@ 不是自己的文件夹，为安全起见不读也不写", folder));
    return false;
}

// Needs non-blank strings in both `raw` and `pasted` and no `fallback` key, whatever that key's
// value.
bool PointHistory::isSuccessful(const QJsonObject& entry) {
    return !entry.contains("fallback") && !trimmedString(entry.value("raw")).isEmpty() &&
           !trimmedString(entry.value("pasted")).isEmpty();
}

void PointHistory::save(QJsonObject entry, const QString& recording, const QString& figures) {
    if (const auto successful = store(std::move(entry), recording, figures)) announce(*successful);
}

std::optional<bool> PointHistory::store(QJsonObject entry, const QString& recording, const QString& figures) {
    // One stamp serves both the line's time and the recording's base name, so the two agree.
    const QString time = stamp();
    entry["time"] = time;
    entry["text_result_success"] = isSuccessful(entry);
    QMutexLocker hold(&lock());
    if (!usable()) return std::nullopt;
    Paths::ensurePrivateDir(dir());
    const QString audioDir = dir() + "/audio";
    Paths::ensurePrivateDir(audioDir);
    // A path from the caller is not kept: "audio" is set only after the recording was moved here
    // and flushed. If the flush fails, the moved file stays but the line does not name it.
    entry.remove("audio");
    if (!recording.isEmpty()) {
        const auto moved = moveRecording(recording, audioDir, time);
        if (moved && StoredFile::settle(dir() + "/" + *moved)) entry["audio"] = *moved;
    }
    settleFigure(entry, figures);
    StoredFile::append(file(), serialize(entry));
    return isSuccessful(entry);
}

void PointHistory::announce(bool successful) { post(successful); }

std::optional<QString> PointHistory::saveRaw(const QByteArray& png) {
    const QString rawDir = dir() + "/raw";
    if (!usable()) return std::nullopt;
    Paths::ensurePrivateDir(dir());
    if (!Paths::ensurePrivateDir(rawDir)) return std::nullopt;
    // The stamp is only as fine as a second; six hex digits of a UUID tell apart shots taken
    // within the same one.
    const QString base = stamp() + "-" + QUuid::createUuid().toString(QUuid::WithoutBraces).left(6).toUpper();
    const QString name = FreeName::pick(rawDir, base, "png");
    if (StoredFile::create(rawDir + "/" + name, png) != StoredFile::Made::ok) return std::nullopt;
    return "raw/" + name;
}

PointHistory::Rewrite PointHistory::completeCreditResult(const CreditResult& result) {
    Rewrite out;
    {
        QMutexLocker hold(&lock());
        out = rewrite(result);
    }
    // Posted after the lock is released, so a receiver that calls back into the history does not
    // block on it.
    if (out.problem == Problem::none && out.changed) post(out.newlySuccessful);
    return out;
}

void PointHistory::clear() {
    {
        QMutexLocker hold(&lock());
        Trash::move(dir(), Paths::dataHome());
    }
    Notifications::shared().post(changed);
}

void PointHistory::open() {
    if (!usable()) return;
    Paths::ensurePrivateDir(dir());  // a failure still opens whatever is there
    FileManager::shared().open(dir());
}

QString PointHistory::summary() {
    qint64 count = 0;
    if (!usable()) return L("%ld 条记录", count) + " · " + byteCount(0);
    QFile f(file());
    if (f.open(QIODevice::ReadOnly)) {
        // Empty pieces are skipped, so the final newline does not add a record.
        for (const QByteArray& piece : f.readAll().split('\n'))
            if (!piece.isEmpty()) ++count;
    }
    qint64 bytes = 0;
    // The size takes in recordings, screenshots and hidden files in subfolders too, not just the
    // history file.
    QDirIterator it(dir(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return L("%ld 条记录", count) + " · " + byteCount(bytes);
}

QString PointHistory::byteCount(qint64 bytes) { return ByteSize::text(bytes); }
