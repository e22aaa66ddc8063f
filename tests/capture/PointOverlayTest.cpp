/*
 * Checks that the overlay sends each click to the right place: the canvas, which makes marks, or
 * the toolbar regions lying over it. The Overlay fixture shows the panel on the primary screen and
 * counts marks and undos, and clickMakesMark sends clicks through the window system. Several tests
 * compare the result with the canvas's own hitTest, which returns the canvas itself where a click
 * should make a mark. HUD layouts are in the host's coordinates, so the host's position is added
 * before clicking.
 */
#include "capture/HUDControls.h"
#include "capture/HUDHitRegionView.h"
#include "capture/HintModel.h"
#include "capture/PassThroughHost.h"
#include "capture/PointCanvas.h"
#include "capture/PointHUD.h"
#include "capture/PointOverlay.h"
#include "capture/ShapeSwitch.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct Overlay {
    PointOverlay panel{QGuiApplication::primaryScreen()};
    int marks = 0, undos = 0;
    Overlay() {
        panel.onMark = [this](const QRectF&, const QList<QPointF>&) { ++marks; };
        panel.onUndo = [this] { ++undos; };
        panel.setCaption("拖动框选 · 单击打点 · 右键撤销 · 松开 Alt 贴出 · Esc 取消");
        panel.orderFront();
        QTest::qWait(20);
    }
    void state(bool bubble) {
        panel.setHeard(bubble ? "测试实时识别气泡出现后的按钮位置，工具栏仍应准确接收点击。" : "");
        panel.setUndoRedo(bubble, bubble);
    }
    QPoint inCanvas(QWidget* region, QPointF p) { return region->mapTo(panel.canvas(), p.toPoint()); }
    // A real click through the window system, as the X server would deliver it.
    bool clickMakesMark(QPoint at) {
        // A press and release at one spot makes a point mark, so a higher count means that the
        // click reached the canvas. The point is in window coordinates, which equal canvas
        // coordinates because the canvas fills the window from its origin.
        const int before = marks;
        QTest::mouseClick(panel.window()->windowHandle(), Qt::LeftButton, {}, at);
        return marks > before;
    }
};
}  // namespace

TEST(PointOverlay, HostSpansTheBottomStripOfTheScreen) {
    Overlay o;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(o.panel.window()->geometry(), screen);
    EXPECT_EQ(o.panel.canvas()->geometry(), QRect(QPoint(), screen.size()));
    EXPECT_EQ(o.panel.host()->geometry(), QRect(0, screen.height() - 400, screen.width(), 400));
    // The keyboard focus has to stay with the window the user was working in, so the overlay
    // refuses focus, shows without activating and bypasses the window manager.
    EXPECT_TRUE(o.panel.window()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(o.panel.window()->windowFlags() & Qt::X11BypassWindowManagerHint);
    EXPECT_TRUE(o.panel.window()->testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST(PointOverlay, ClicksInsideTheTwoRegionsNeverReachTheCanvas) {
    Overlay o;
    for (bool bubble : {false, true}) {
        o.state(bubble);
        const QList<HUDHitRegionView*> regions = o.panel.host()->hitRegions();
        ASSERT_EQ(regions.size(), 2);
        EXPECT_EQ(regions[0], o.panel.host()->hud()->shapeSwitch());
        EXPECT_EQ(regions[1], o.panel.host()->hud()->controls());
        for (HUDHitRegionView* r : regions) {
            // The fractions run from edge to edge, so gaps between buttons are likely to be hit as
            // well as the buttons. Without the bubble undo and redo are off too, and disabled
            // buttons must still keep the click from the canvas.
            for (double f : {0.02, 0.17, 0.33, 0.5, 0.83, 0.98}) {
                const QPoint p = o.inCanvas(r, QPointF(f * r->width(), r->height() / 2.0));
                QWidget* target = o.panel.canvas()->hitTest(p);
                EXPECT_TRUE(target && target != o.panel.canvas()) << f << " bubble " << bubble;
                EXPECT_FALSE(o.clickMakesMark(p)) << f << " bubble " << bubble;
            }
            // 20 above and 20 below the region, the click must fall through, although the host
            // covers that spot.
            for (double dy : {-20.0, r->height() + 20.0}) {
                const QPoint p = o.inCanvas(r, QPointF(r->width() / 2.0, dy));
                EXPECT_EQ(o.panel.canvas()->hitTest(p), o.panel.canvas());
                EXPECT_TRUE(o.clickMakesMark(p));
            }
        }
    }
}

TEST(PointOverlay, HitTestAgreesWithRealDispatchAcrossTheToolbar) {
    Overlay o;
    o.state(true);
    const PointHUD::Layout l = o.panel.host()->hud()->layout();
    const QPoint origin = o.panel.host()->pos();
    const QRect area = l.shapeSwitch.united(l.controls).united(l.bubble).united(l.caption).toRect().adjusted(-24, 0, 24, 0);
    // Rows through the edges of the controls, the pill, bubble and caption, and the gaps between.
    const QRectF sw = l.shapeSwitch;
    // QRectF::bottom() is top plus height, so on whole coordinates sw.bottom() - 1 is the last row
    // inside the switch and sw.bottom() the first one below it. The rows on either side of each
    // edge catch a region that is off by one.
    QList<double> rows{l.bubble.center().y(), l.bubble.bottom() + 4, l.pill.top() + 2, l.caption.center().y(),
                       sw.top() - 20, sw.top() - 1, sw.top(), sw.top() + 1, sw.center().y(), sw.bottom() - 1, sw.bottom(),
                       sw.bottom() + 1};
    // The sweep is about where 1,600 clicks land, not about painting a frame after each of them.
    o.panel.setUpdatesEnabled(false);
    int regionHits = 0;
    for (double y : rows) {
        for (int x = area.left(); x <= area.right(); x += 6) {
            const QPoint p = origin + QPoint(x, int(std::floor(y)));
            const bool canvas = o.panel.canvas()->hitTest(p) == o.panel.canvas();
            regionHits += !canvas;
            // ASSERT rather than EXPECT, so one misplaced region doesn't report hundreds of
            // clicks.
            ASSERT_EQ(o.clickMakesMark(p), canvas) << x << "," << y;
        }
    }
    // Agreement alone would also hold if both sides saw nothing but canvas. A region 144 wide
    // takes about 24 clicks a row at steps of 6, so two regions over a few rows pass 100.
    EXPECT_GT(regionHits, 100);
}

TEST(PointOverlay, DisabledButtonsSwallowClicksAndRightClickUndoes) {
    Overlay o;
    int undoCalls = 0;
    // Replaces the fixture's handler, so undos no longer counts in this test.
    o.panel.onUndo = [&] { ++undoCalls; };
    HUDControls* c = o.panel.host()->hud()->controls();
    const QPoint undo = c->button(HUDControls::undo)->mapTo(o.panel.canvas(), c->button(HUDControls::undo)->rect().center());
    // Undo starts out disabled: the click must neither make a mark below it nor call onUndo.
    EXPECT_FALSE(o.clickMakesMark(undo));
    EXPECT_EQ(undoCalls, 0);
    o.panel.setUndoRedo(true, false);
    QTest::mouseClick(o.panel.window()->windowHandle(), Qt::LeftButton, {}, undo);
    EXPECT_EQ(undoCalls, 1);
    QTest::mouseClick(o.panel.window()->windowHandle(), Qt::RightButton, {}, QPoint(300, 200));
    EXPECT_EQ(undoCalls, 2);
}

TEST(PointOverlay, ADragThroughTheWindowMakesOneBox) {
    Overlay o;
    QList<QRectF> rects;
    o.panel.onMark = [&](const QRectF& r, const QList<QPointF>&) { rects.append(r); };
    QWindow* w = o.panel.window()->windowHandle();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(w, QPoint(150, 130));
    QTest::mouseMove(w, QPoint(200, 150));
    // The release repeats the last move's position, so the box spans from the press at (100, 100)
    // to (200, 150).
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(200, 150));
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects[0], QRectF(100, 100, 100, 50));
}

TEST(PointOverlay, TheOutputLanguagePickerJoinsTheToolbarAsAThirdRegion) {
    Overlay o;
    QStringList picked;
    o.panel.onOutputLanguage = [&](const QString& raw) { picked.append(raw); };
    o.panel.setOutputLanguage("en");
    // The flag decides what an empty list means: with false the picker is shown and waiting, with
    // true, as at the end of this test, it is taken away and the regions go back to two.
    o.panel.setOutputLanguages({}, false);  // pending: shown, not yet usable
    const PointHUD::Layout l = o.panel.host()->hud()->layout();
    ASSERT_FALSE(l.picker.isEmpty());
    const QList<HUDHitRegionView*> regions = o.panel.host()->hitRegions();
    ASSERT_EQ(regions.size(), 3);
    EXPECT_EQ(QRectF(regions[2]->geometry()), l.picker);
    // A picker that can't be used yet still has to swallow the click, or a mark would appear
    // underneath it.
    EXPECT_FALSE(o.clickMakesMark(o.panel.host()->pos() + l.picker.center().toPoint()));
    o.panel.setOutputLanguages({"en", "ja"}, true);
    EXPECT_TRUE(o.panel.hint()->outputLanguageEnabled());
    o.panel.hint()->onOutputLanguage(Lang::ja);
    EXPECT_EQ(picked, QStringList{"ja"});
    o.panel.setOutputLanguages({}, true);  // withdrawn: gone again
    EXPECT_EQ(o.panel.host()->hitRegions().size(), 2);
}
