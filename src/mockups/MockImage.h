#pragma once
#include <QImage>
#include <QPainter>
#include <QString>

#include <optional>

// The picture tile of the mock history designs: the capture's screenshot filling a fixed size (aspect
// fill, the overflow cut off), continuous corners, a 1-point border inside the edge. No picture, or
// one that cannot be read: the empty canvas-coloured tile with its border.
struct MockImage {
    std::optional<QString> url;
    QSizeF size;
    double radius = 0;

    void paint(QPainter& p, QPointF topLeft) const;

    // The file's picture, decoded once per process; null when it cannot be read.
    static QImage load(const QString& path);
};
