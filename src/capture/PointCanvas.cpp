#include "capture/PointCanvas.h"

#include "base/Palette.h"
#include "capture/MarkDrawing.h"
#include "capture/PassThroughHost.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

PointCanvas::PointCanvas(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PointCanvas::setBackdrop(const QImage& image) {
    backdrop_ = image;
    update();
}

// Only what the old and the new marks cover is painted again.
void PointCanvas::setMarks(const QList<Mark>& marks) {
    QRegion changed;
    for (const Mark& m : marks_) changed += MarkDrawing::extent(m).toAlignedRect();
    for (const Mark& m : marks) changed += MarkDrawing::extent(m).toAlignedRect();
    marks_ = marks;
    update(changed);
}

// The frozen frame under its veil is drawn into the window's own backing store, which keeps it:
// the first paint draws it whole, later ones only the areas a gesture or a mark changed. No second
// full-size picture is made of it.
void PointCanvas::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect dirty = e->rect();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (backdrop_.isNull() || width() <= 0 || height() <= 0) {
        p.fillRect(dirty, Qt::black);
    } else {
        // The grab is in the screen's pixels, the canvas in points: a plain copy at the usual ratio.
        const double sx = double(backdrop_.width()) / width(), sy = double(backdrop_.height()) / height();
        p.drawImage(QRectF(dirty), backdrop_, QRectF(dirty.x() * sx, dirty.y() * sy, dirty.width() * sx, dirty.height() * sy));
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillRect(dirty, Palette::dim());
    p.setRenderHint(QPainter::Antialiasing);
    for (const Mark& m : marks_) MarkDrawing::draw(p, m, 1.0, QPointF());
    if (!dragStart_ || !dragNow_) return;
    if (shape_ == MarkShape::box) {
        p.setPen(QPen(Palette::mark(), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(*dragStart_, *dragNow_).normalized());
    } else {
        QPen pen = MarkDrawing::strokePen(1.0);
        pen.setColor(Palette::mark());
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(MarkDrawing::freehand(stroke_ + QList<QPointF>{*dragNow_}, 1.0, QPointF()));
    }
}

void PointCanvas::mouseDown(QPointF at) {
    dragStart_ = at;
    dragNow_ = at;
    stroke_ = {at};
}

void PointCanvas::mouseDragged(QPointF at) {
    dragNow_ = at;
    if (shape_ == MarkShape::freehand && !stroke_.isEmpty() && QLineF(stroke_.last(), at).length() >= strokeStep)
        stroke_.append(at);
    repaintPreview();
}

QRect PointCanvas::previewArea() const {
    if (!dragStart_ || !dragNow_) return {};
    const QRectF r = shape_ == MarkShape::box ? QRectF(*dragStart_, *dragNow_).normalized()
                                              : bounds(stroke_ + QList<QPointF>{*dragNow_});
    return r.adjusted(-4, -4, 4, 4).toAlignedRect();  // the 3-point line, its caps and antialiasing
}

// The preview's old and new places only; the rest of the frozen frame stays as it is on screen.
void PointCanvas::repaintPreview() {
    const QRect now = previewArea();
    update(QRegion(preview_) + now);
    preview_ = now;
}

void PointCanvas::mouseUp(QPointF at) {
    if (!dragStart_) return;
    const QPointF start = *dragStart_;
    const QList<QPointF> points = stroke_ + QList<QPointF>{at};
    clearDrag();
    repaintPreview();
    const QRectF rect = shape_ == MarkShape::box ? QRectF(start, at).normalized() : bounds(points);
    if (rect.width() < pointLimit && rect.height() < pointLimit)
        onMark(QRectF(start, QSizeF(0, 0)), {});
    else
        onMark(rect, shape_ == MarkShape::freehand ? points : QList<QPointF>{});
}

void PointCanvas::rightMouseDown() {
    if (!dragStart_) return onUndo();
    clearDrag();
    repaintPreview();
}

void PointCanvas::clearDrag() {
    dragStart_.reset();
    dragNow_.reset();
    stroke_.clear();
}

QRectF PointCanvas::bounds(const QList<QPointF>& points) {
    if (points.isEmpty()) return QRectF();
    double left = points.first().x(), right = left, top = points.first().y(), bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(left, top, right - left, bottom - top);
}

QWidget* PointCanvas::hitTest(QPoint at) {
    if (!rect().contains(at)) return nullptr;
    for (QObject* child : children()) {
        auto* host = qobject_cast<PassThroughHost*>(child);
        if (host && host->isVisible() && host->geometry().contains(at))
            if (QWidget* target = host->hitTest(at)) return target;
    }
    return this;
}

void PointCanvas::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) mouseDown(e->position());
    else if (e->button() == Qt::RightButton) rightMouseDown();
}

void PointCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) mouseDragged(e->position());
}

void PointCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) mouseUp(e->position());
}
