#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The files the gallery has given away, dragged out or put on the clipboard, so that the copies a file
// manager makes of them are not taken for new screenshots: a copy is new to the file system, with a new
// birth time and often a new modification time, and only its content gives it away. Keeps the latest
// 64. Main thread; `copyOf` runs anywhere.
class HandOuts {
public:
    struct File {
        QString path;
        qint64 size = 0;
    };
    static constexpr int kept = 64;

    static HandOuts& shared();

    void add(const QStringList& paths);
    QList<File> files() const { return files_; }
    void clear() { files_.clear(); }

    // Whether `bytes` are the content of one of `files` (read now, when its size is theirs).
    static bool copyOf(const QByteArray& bytes, const QList<File>& files);

private:
    QList<File> files_;
};
