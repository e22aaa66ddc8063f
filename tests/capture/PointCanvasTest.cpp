/*
 * Feeds presses, moves and releases to a PointCanvas and checks what comes out of its callbacks.
 * Fixture collects the marks from onMark and counts onUndo, so the tests built on it call the
 * mouse methods directly and need no window. A gesture runs from mouseDown through mouseDragged to
 * mouseUp, and a rightMouseDown in between cancels it. The last test shows a real window: Watched
 * notes which areas get painted and copies just those into a second image, which must end up equal
 * to a full repaint.
 */
#include "capture/PointCanvas.h"

#include "capture/MarkDrawing.h"

#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {
struct Made {
    QRectF rect;
    QList<QPointF> stroke;
};

struct Fixture {
    PointCanvas canvas;
    QList<Made> made;
    int undos = 0;
    Fixture() {
        canvas.resize(1920, 1080);
        canvas.onMark = [this](const QRectF& r, const QList<QPointF>& s) { made.append({r, s}); };
        canvas.onUndo = [this] { ++undos; };
    }
    // Taken by value because both ends are removed: the first point is the press, the last the
    // release, the rest are moves. A path needs at least two points, so a click is the same point
    // twice.
    void drag(QList<QPointF> path) {
        canvas.mouseDown(path.takeFirst());
        const QPointF last = path.takeLast();
        for (const QPointF& p : path) canvas.mouseDragged(p);
        canvas.mouseUp(last);
    }
};
}  // namespace

TEST(PointCanvas, GesturesBecomeBoxFreehandAndPointMarks) {
    struct Case {
        const char* name;
        MarkShape shape;
        QList<QPointF> path;
        QRectF rect;
    };
    // One long side is enough for a box: 7.9 x 100 stays one, while 7.9 x 7.9 shrinks to a point
    // at the press. The scribble spans x 10 to 17 and y 10 to 16, so 7 x 6 makes it a point as
    // well, at the press and not at the release.
    const Case cases[] = {
        {"click, box", MarkShape::box, {{40, 50}, {40, 50}}, QRectF(40, 50, 0, 0)},
        {"click, freehand", MarkShape::freehand, {{40, 50}, {40, 50}}, QRectF(40, 50, 0, 0)},
        {"thin tall drag is a box", MarkShape::box, {{10, 10}, {17.9, 110}}, QRectF(10, 10, 7.9, 100)},
        {"small drag is a point at the press", MarkShape::box, {{10, 10}, {17.9, 17.9}}, QRectF(10, 10, 0, 0)},
        {"upward drag is normalised", MarkShape::box, {{600, 350}, {500, 300}}, QRectF(500, 300, 100, 50)},
        {"small scribble is a point", MarkShape::freehand, {{10, 10}, {14, 16}, {17, 11}, {12, 12}}, QRectF(10, 10, 0, 0)},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.canvas.setShape(c.shape);
        f.drag(c.path);
        ASSERT_EQ(f.made.size(), 1) << c.name;
        // QRectF compares with a tolerance, so 17.9 - 10 matches 7.9 despite binary rounding.
        EXPECT_EQ(f.made[0].rect, c.rect) << c.name;
        EXPECT_TRUE(f.made[0].stroke.isEmpty()) << c.name;
    }
}

TEST(PointCanvas, FreehandStrokeDropsClosePointsButKeepsPressAndRelease) {
    Fixture f;
    f.canvas.setShape(MarkShape::freehand);
    f.drag({{100, 100}, {101, 100}, {103, 100}, {104, 100}, {130, 120}, {130.5, 120}});
    ASSERT_EQ(f.made.size(), 1);
    // Moves are measured from the last kept point: 101 is 1 away from 100 and goes, 103 is 3 away
    // and stays, 104 is 1 away from 103 and goes. The release stays although it is only 0.5 from
    // its neighbour.
    const QList<QPointF> expected{{100, 100}, {103, 100}, {130, 120}, {130.5, 120}};
    EXPECT_EQ(f.made[0].stroke, expected);
    EXPECT_EQ(f.made[0].rect, QRectF(100, 100, 30.5, 20));
}

TEST(PointCanvas, RightClickCancelsADragOrAsksForUndo) {
    Fixture f;
    f.canvas.mouseDown({10, 10});
    f.canvas.mouseDragged({200, 200});
    f.canvas.rightMouseDown();
    f.canvas.mouseUp({200, 200});  // the release of the cancelled drag makes nothing
    EXPECT_TRUE(f.made.isEmpty());
    EXPECT_EQ(f.undos, 0);
    f.canvas.rightMouseDown();
    EXPECT_EQ(f.undos, 1);
}

TEST(PointCanvas, ReleaseWithoutPressIsIgnored) {
    Fixture f;
    f.canvas.mouseDragged({50, 50});
    f.canvas.mouseUp({60, 60});
    EXPECT_TRUE(f.made.isEmpty());
}

TEST(PointCanvas, BoundsOfPoints) {
    EXPECT_EQ(PointCanvas::bounds({}), QRectF());
    EXPECT_EQ(PointCanvas::bounds({{5, 6}}), QRectF(5, 6, 0, 0));
    EXPECT_EQ(PointCanvas::bounds({{5, 6}, {1, 9}, {3, 2}}), QRectF(1, 2, 4, 7));
}

namespace {
// The canvas as a window, noting the area of each paint, and a screen that takes only those areas
// from it, as the window system does.
struct Watched : PointCanvas {
    QRegion painted;
    QImage screen;
    void paintEvent(QPaintEvent* e) override {
        painted += e->region();
        PointCanvas::paintEvent(e);
    }
    QImage whole() {
        QImage out(size(), QImage::Format_RGB32);
        render(&out);
        return out;
    }
    QRegion paintedDuring(const std::function<void()>& change) {
        QCoreApplication::processEvents();
        if (screen.isNull()) screen = whole();
        // Cleared after the first baseline, because whole() renders through paintEvent and adds
        // the full window to painted.
        painted = QRegion();
        change();
        QCoreApplication::processEvents();
        // Copied before render(), which would add to painted again. Passing the region's own top
        // left as the offset puts the pixels in screen where they stand in the window.
        const QRegion asked = painted;
        render(&screen, asked.boundingRect().topLeft(), asked);
        return asked;
    }
};
}  // namespace

// A drag or a new mark paints its own area again, not the whole frozen frame; what the window then
// shows is the same as a whole repaint.
TEST(PointCanvas, ADragOrAMarkRepaintsOnlyTheAreaItChanges) {
    Watched canvas;
    canvas.resize(1280, 800);
    QImage frame(1280, 800, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) frame.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    canvas.setBackdrop(frame);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    const double whole = 1280.0 * 800.0;
    const auto area = [](const QRegion& r) {
        double a = 0;
        for (const QRect& rect : r) a += double(rect.width()) * rect.height();
        return a;
    };

    canvas.mouseDown({200, 200});
    // The drag grows to 200 x 160, then shrinks to 50 x 35. The limit is 1,024,000 / 20 = 51,200
    // pixels, against 32,000 for the largest box. On the last step the area the preview has left
    // must be repainted too, which the comparison at the end checks.
    for (const QPointF at : {QPointF(260, 240), QPointF(400, 360), QPointF(250, 235)}) {
        const QRegion painted = canvas.paintedDuring([&] { canvas.mouseDragged(at); });
        EXPECT_TRUE(painted.contains(QRect(200, 200, int(at.x()) - 200, int(at.y()) - 200))) << at.x();
        EXPECT_LT(area(painted), whole / 20) << at.x();
    }
    const Mark box{1, QRectF(200, 200, 50, 35), 0.5, {}};
    const QRegion marked = canvas.paintedDuring([&] {
        canvas.mouseUp({250, 235});
        canvas.setMarks({box});
    });
    EXPECT_TRUE(marked.contains(MarkDrawing::extent(box).toAlignedRect().intersected(canvas.rect())));
    EXPECT_LT(area(marked), whole / 20);

    // No trace of the preview is left where nothing was painted.
    const QImage full = canvas.whole();
    QRect differ;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            if (full.pixel(x, y) != canvas.screen.pixel(x, y)) differ |= QRect(x, y, 1, 1);
    EXPECT_TRUE(differ.isEmpty()) << differ.x() << "," << differ.y() << " " << differ.width() << "x" << differ.height();
}
