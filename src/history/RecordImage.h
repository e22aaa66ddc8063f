#pragma once
#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QString>

#include <optional>

// A record's capture image, checked again at every use: it must still be a regular file inside the
// screenshot folder (RecordPorts::shots), not a link, or it is not read, opened or handed out.
namespace RecordImage {
// The path when it still resolves to itself inside the folder.
std::optional<QString> inside(const QString& path);
// The whole file, at most 64 MB.
std::optional<QByteArray> bytes(const QString& path);
// PNG bytes for the clipboard: the file as it is when it is a PNG, re-encoded when it is another image,
// nothing when it does not decode.
std::optional<QByteArray> png(const QString& path);
// Decoded no larger than `pixels` on its longer side; null when it cannot be.
QImage thumb(const QString& path, int pixels);
// thumb() on a low-priority pool; the folder is read on the calling thread.
QFuture<QImage> thumbLater(const QString& path, int pixels);
}
