#pragma once
#include <QMimeData>
#include <QStringList>

// Files on the clipboard in order: text/uri-list for every program, x-special/gnome-copied-files for
// file managers, and the first file's bytes under its own image type, read only when a program asks
// for them.
class FileListMime : public QMimeData {
    Q_OBJECT
public:
    explicit FileListMime(QStringList paths);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;
    const QStringList& paths() const { return paths_; }

    // The image type a file's suffix names: image/png, image/jpeg, image/tiff or image/heic; PNG otherwise.
    static QString imageType(const QString& path);

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QStringList paths_;
};
