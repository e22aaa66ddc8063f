#pragma once
#include "capture/Mark.h"
#include "base/MarkShape.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

// The frozen screen under a light veil, the capture's marks, and the gesture under way. Turns drags,
// strokes and clicks into mark requests; the session numbers them and hands the list back through
// setMarks. Coordinates are screen-local points, origin top-left. GUI thread only.
class PointCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PointCanvas(QWidget* parent = nullptr);

    // Both sides of a press and release under this size make a point mark at the press point.
    static constexpr double pointLimit = 8.0;
    // Freehand points closer than this to the previous one are dropped.
    static constexpr double strokeStep = 2.0;

    void setBackdrop(const QImage& image);  // the grab, at any pixel density; drawn to fill the canvas
    const QImage& backdrop() const { return backdrop_; }
    void setMarks(const QList<Mark>& marks);
    const QList<Mark>& marks() const { return marks_; }
    void setShape(MarkShape shape) { shape_ = shape; }
    MarkShape shape() const { return shape_; }

    std::function<void(const QRectF&, const QList<QPointF>&)> onMark = [](const QRectF&, const QList<QPointF>&) {};
    std::function<void()> onUndo = [] {};
    std::function<void()> onRedo = [] {};  // held for the owner; the canvas never calls it

    // The gestures, in canvas coordinates (the mouse handlers call these).
    void mouseDown(QPointF at);
    void mouseDragged(QPointF at);
    void mouseUp(QPointF at);
    void rightMouseDown();
    bool dragging() const { return dragStart_.has_value(); }

    // The widget a click at this point (canvas coordinates) goes to: a HUD control inside one of the
    // host's hit regions, else the canvas itself. Qt's dispatch gives the same answer.
    QWidget* hitTest(QPoint at);

    // The bounding rectangle of points; zero-size at the first one, (0,0,0,0) for none.
    static QRectF bounds(const QList<QPointF>& points);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void clearDrag();
    QRect previewArea() const;  // what the gesture under way covers on screen
    void repaintPreview();

    QImage backdrop_;
    QRect preview_;  // the area the last painted gesture preview covered
    QList<Mark> marks_;
    MarkShape shape_ = MarkShape::box;
    std::optional<QPointF> dragStart_;
    std::optional<QPointF> dragNow_;
    QList<QPointF> stroke_;
};
