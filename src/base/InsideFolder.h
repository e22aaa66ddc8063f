#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// Names read from our own files (a history line's image, a record's audio) are outside input: a
// changed or hostile line must not reach a file outside the folder it belongs to. This resolves a
// name against one folder without opening anything: the answer is the real path (links resolved) of a
// regular file that lies inside the real path of the folder, or nothing.
//
//   InsideFolder shots(ShotFolder::path());
//   shots.file("圈来讲 2025-03-07 09.05.02.png")   // a plain file name only
//   history.relative("audio/2025-03-07 09.05.02.wav") // plain names joined by "/", no "." or ".."
class InsideFolder {
public:
    explicit InsideFolder(const QString& folder);

    // The folder's real path; empty when it does not exist.
    const QString& root() const { return root_; }

    // `name` must be a plain file name: not empty, no "/", not "." or "..", no NUL.
    std::optional<QString> file(const QString& name) const;
    // `path` is plain names joined by single slashes ("raw/x.png"), each as in file().
    std::optional<QString> relative(const QString& path) const;

    // The whole content of a file that resolves, opened without following a link and checked to be
    // the same regular file, at most `cap` bytes; nothing when it is larger, gone or not ours to read.
    std::optional<QByteArray> read(const QString& path, qint64 cap) const;

    static bool plainName(const QString& name);

private:
    std::optional<QString> resolved(const QString& joined) const;

    QString root_;
};
