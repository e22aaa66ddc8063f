#pragma once
#include <QDateTime>
#include <QString>

// One image in the screenshot folder. The path is its identity.
struct Shot {
    QString path;
    // The birth time; where the file system keeps none, the modification time (and `born` is false).
    QDateTime date;
    qint64 bytes = 0;
    bool born = true;
    bool operator==(const Shot&) const = default;
};
