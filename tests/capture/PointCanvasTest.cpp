#include "capture/PointCanvas.h"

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
        EXPECT_EQ(f.made[0].rect, c.rect) << c.name;
        EXPECT_TRUE(f.made[0].stroke.isEmpty()) << c.name;
    }
}

TEST(PointCanvas, FreehandStrokeDropsClosePointsButKeepsPressAndRelease) {
    Fixture f;
    f.canvas.setShape(MarkShape::freehand);
    f.drag({{100, 100}, {101, 100}, {103, 100}, {104, 100}, {130, 120}, {130.5, 120}});
    ASSERT_EQ(f.made.size(), 1);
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
