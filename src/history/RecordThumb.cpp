/*
 * Shows a capture image as a button that opens the file on a click and offers it as a file when
 * dragged. The picture is requested in the background the first time the widget is shown; until it
 * arrives, or if it cannot be decoded, an empty frame is painted. A left press is remembered in
 * pressedAt_, and mouseMoveEvent() turns it into a drag once the pointer has gone far enough. Both
 * open() and drag() check the path again and do nothing when it no longer resolves.
 */
#include "history/RecordThumb.h"

#include "base/FigureLabel.h"
#include "base/FutureOn.h"
#include "base/L.h"
#include "base/Palette.h"
#include "history/RecordImage.h"
#include "platform/FileManager.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

RecordThumb::RecordThumb(const QString& path, std::optional<qint64> figure, QWidget* parent)
    : QAbstractButton(parent), path_(path) {
    setFixedSize(width, height);
    setCursor(Qt::PointingHandCursor);
    setToolTip(L("用「预览」打开"));
    setAccessibleName(figure ? FigureLabel::text(*figure) : L("截图"));
    setAccessibleDescription(L("用预览打开"));
    connect(this, &QAbstractButton::clicked, this, &RecordThumb::open);
}

void RecordThumb::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    // Being hidden and shown again must not start another load. The flag is set before the result
    // is known, so a failed load is not repeated either.
    if (asked_) return;
    asked_ = true;
    FutureOn::then(this, RecordImage::thumbLater(path_, pixels), [this](QImage image) {
        if (image.isNull()) return;
        image_ = std::move(image);
        update();
        emit thumbLoaded();
    });
}

void RecordThumb::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    p.fillPath(shape, Palette::well());
    if (!image_.isNull()) {
        // Fill the frame, keep the aspect ratio, cut what overflows.
        const QSizeF fill = QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        // An image of 400 x 200 in a frame of 100 x 100 is scaled to 200 x 100 and starts at x =
        // -50, so 50 pixels are cut on each side.
        const QRectF target(box.center() - QPointF(fill.width() / 2, fill.height() / 2), fill);
        p.save();
        p.setClipPath(shape);
        p.drawImage(target, image_);
        // Lifts the clip so that it does not cut into the outline drawn next.
        p.restore();
    }
    p.setPen(QPen(Palette::line(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
}

void RecordThumb::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void RecordThumb::mouseMoveEvent(QMouseEvent* event) {
    if (pressedAt_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag starts, so further moves of the same press cannot start a second
        // one.
        pressedAt_.reset();
        setDown(false);  // a drag is no click
        drag();
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}

void RecordThumb::open() {
    if (const auto path = RecordImage::inside(path_)) FileManager::shared().open(*path);
}

void RecordThumb::drag() {
    const auto path = RecordImage::inside(path_);
    if (!path) return;
    // The QDrag takes ownership of the data, and Qt deletes the QDrag once the drag is over, so
    // neither is deleted here.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(*path)});
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // A drag can begin before the picture has loaded; it then goes ahead without a preview.
    if (!image_.isNull()) {
        QPixmap face = QPixmap::fromImage(image_.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        drag->setPixmap(face);
    }
    // Offers copying only, so a drop target is not invited to move the file out of the screenshot
    // folder.
    drag->exec(Qt::CopyAction);
}
