/*
 * Checks the toolbar, speech bubble, level bars and buttons of a PointHUD by changing its
 * HintModel and reading the result back. State flows from the model into the layout and the
 * widgets; clicks flow the other way, through the model's callbacks, and a pick does not change
 * the selection until the model is told. The Hud fixture uses a 1920 x 400 strip, so the middle is
 * x 960 and the bottom edge y 400. The last test also goes through both shapes at both toolbar
 * widths and can save pictures of them.
 */
#include "capture/HUDControls.h"
#include "capture/HintModel.h"
#include "capture/PointHUD.h"
#include "capture/ShapeSwitch.h"
#include "capture/WaveBars.h"
#include "capture/OverlayStyle.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct Hud {
    HintModel model;
    QWidget parent;
    PointHUD* hud;
    // The model and the parent are declared before hud because its constructor takes pointers to
    // both; members are built in order of declaration.
    Hud() : hud(new PointHUD(&model, &parent)) {
        parent.resize(1920, 400);
        hud->setGeometry(0, 0, 1920, 400);
        parent.show();  // widgets lay out on their first resize event
    }
};

// Off-screen renders are kept for a look when VORNTIDE_RENDER_DIR names a folder.
void keep(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("VORNTIDE_RENDER_DIR");
    if (dir.isEmpty()) return;
    // Twice the pixels with a device pixel ratio of 2 keeps the drawing in widget coordinates at
    // double sharpness. DrawChildren alone leaves out the window background, so the fill below
    // stays visible behind the toolbar.
    QImage image(w.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(QColor(90, 110, 130));
    QPainter p(&image);
    w.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.end();
    image.save(QDir(dir).filePath(name + ".png"));
}
}  // namespace

TEST(PointHUD, ToolbarKeepsThePillCentredWithEqualSides) {
    Hud h;
    struct Case { bool pending, enabled; double side; };
    // The wide side is controls 144 + gap 10 + picker 128 = 282. The pill runs from 885 to 1035,
    // the controls from 1045 to 1189 and the picker from 1199 to 1327, which is 282 from the
    // pill's gap. The left side reserves the same width, yet the switch keeps its own and stays
    // next to the pill.
    for (const Case c : {Case{false, false, 144}, Case{true, false, 282}, Case{false, true, 282}}) {
        h.model.setOutputLanguagePending(c.pending);
        h.model.setOutputLanguageEnabled(c.enabled);
        const PointHUD::Layout l = h.hud->layout();
        // The switch's minimum can exceed the nominal side, so the expected value takes the larger
        // of the two.
        const double side = std::max(c.side, ShapeSwitch::minimumWidth());
        EXPECT_EQ(l.side, side);
        EXPECT_EQ(l.pill, QRectF(960 - 75, l.pill.top(), 150, 40));
        EXPECT_EQ(l.shapeSwitch.right(), l.pill.left() - 10);
        EXPECT_EQ(l.shapeSwitch.width(), std::max(144.0, ShapeSwitch::minimumWidth()));
        EXPECT_EQ(l.controls, QRectF(l.pill.right() + 10, l.pill.center().y() - 15, 144, 30));
        EXPECT_EQ(l.picker.isEmpty(), !(c.pending || c.enabled));
        if (!l.picker.isEmpty()) {
            EXPECT_EQ(l.picker, QRectF(l.controls.right() + 10, l.controls.top(), 128, 30));
        }
        EXPECT_EQ(l.caption.bottom(), 400 - 28);
        EXPECT_EQ(l.pill.bottom(), l.caption.top() - 8);
        EXPECT_EQ(l.caption.center().x(), 960);
        // The widgets sit where the layout says.
        EXPECT_EQ(QRectF(h.hud->shapeSwitch()->geometry()), l.shapeSwitch);
        EXPECT_EQ(QRectF(h.hud->controls()->geometry()), l.controls);
    }
}

TEST(PointHUD, BubbleFollowsHeardTextAndHidesWhilePickerIsOpen) {
    Hud h;
    EXPECT_TRUE(h.hud->layout().bubble.isEmpty());
    h.model.setHeard("短句");
    PointHUD::Layout l = h.hud->layout();
    const QFontMetricsF metrics(OverlayStyle::font(15));
    EXPECT_EQ(l.bubble.width(), std::ceil(metrics.horizontalAdvance("短句")) + 32);
    EXPECT_EQ(l.bubble.bottom(), l.pill.top() - 8);
    EXPECT_EQ(l.bubble.center().x(), 960);

    QString words;
    for (int i = 1; i <= 120; ++i) words += QStringLiteral("word%1 ").arg(i);
    h.model.setHeard(words.trimmed());
    l = h.hud->layout();
    // Text that is too long keeps its end: the newest words stay in three lines and the ellipsis
    // marks what was cut in front.
    EXPECT_EQ(l.bubbleLines.size(), 3);
    EXPECT_TRUE(l.bubbleLines.first().startsWith(QStringLiteral("…")));
    EXPECT_TRUE(l.bubbleLines.last().endsWith("word120"));
    EXPECT_LE(l.bubble.width(), 560);
    EXPECT_GT(l.bubble.width(), 520);

    h.model.setOutputLanguagePickerOpen(true);
    EXPECT_TRUE(h.hud->layout().bubble.isEmpty());
    // The heard text outlives the open picker, so closing it brings the bubble back without
    // another setHeard.
    h.model.setOutputLanguagePickerOpen(false);
    EXPECT_FALSE(h.hud->layout().bubble.isEmpty());
}

TEST(PointHUD, LevelBarsGrowOutwardWhileListeningAndLieFlatOtherwise) {
    Hud h;
    for (int i = 0; i < 5; ++i) h.model.push(-99);
    // One loud value at the end makes the order visible: the right bars show the levels oldest
    // first, the left ones mirrored, so the newest is at index 5 on the right and index 0 on the
    // left. A flat bar is 3 high and a full one 18.
    h.model.push(0);  // levels (0,0,0,0,0,1)
    auto heights = [&](bool left) {
        QList<double> out;
        for (int i = 0; i < 6; ++i) out.append(h.hud->bars(left)->barHeight(i));
        return out;
    };
    EXPECT_EQ(heights(true), (QList<double>{3, 3, 3, 3, 3, 3}));  // not listening
    EXPECT_EQ(heights(false), (QList<double>{3, 3, 3, 3, 3, 3}));
    h.model.setListening(true);
    EXPECT_EQ(heights(true), (QList<double>{18, 3, 3, 3, 3, 3}));
    EXPECT_EQ(heights(false), (QList<double>{3, 3, 3, 3, 3, 18}));
}

TEST(PointHUD, ButtonsFollowUndoAndRedoAndCallTheModel) {
    Hud h;
    HUDControls* c = h.hud->controls();
    auto enabled = [&] {
        return QList<bool>{c->button(HUDControls::undo)->isEnabled(), c->button(HUDControls::redo)->isEnabled(),
                           c->button(HUDControls::clear)->isEnabled()};
    };
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false}));
    // Clear is enabled here although there is nothing to undo: marks that can be redone are
    // enough.
    h.model.setCanRedo(true);  // one mark, then undone
    EXPECT_EQ(enabled(), (QList<bool>{false, true, true}));
    int undo = 0, redo = 0, clear = 0;
    h.model.onUndo = [&] { ++undo; };
    h.model.onRedo = [&] { ++redo; };
    h.model.onClear = [&] { ++clear; };
    c->button(HUDControls::undo)->click();  // disabled: nothing
    c->button(HUDControls::redo)->click();
    c->button(HUDControls::clear)->click();
    EXPECT_EQ(QList<int>({undo, redo, clear}), QList<int>({0, 1, 1}));
}

TEST(ShapeSwitch, MinimumWidthHasAFloorAndRoundsUp) {
    // The floor of 112 wins for 24, while 50.3 goes above it and comes out as a whole number.
    // minimumWidth() takes no input, so it is held to the floor alone.
    EXPECT_EQ(ShapeSwitch::minimumWidthFor(24), 112);
    EXPECT_EQ(ShapeSwitch::minimumWidthFor(50.3), 145);
    EXPECT_GE(ShapeSwitch::minimumWidth(), 112);
}

TEST(ShapeSwitch, ClickReportsThePickWithoutMovingTheSelection) {
    Hud h;
    QList<MarkShape> picks;
    h.model.onShape = [&](MarkShape s) { picks.append(s); };
    ShapeSwitch* s = h.hud->shapeSwitch();
    EXPECT_EQ(s->width(), 144);
    EXPECT_EQ(s->segment(MarkShape::box)->width(), 70);
    EXPECT_EQ(s->segment(MarkShape::freehand)->objectName(), "shape-switch-freehand");
    // A checkable button would normally check itself when clicked. Here box must stay checked
    // after the click on freehand, until setShape moves the selection.
    s->segment(MarkShape::box)->click();
    s->segment(MarkShape::freehand)->click();
    EXPECT_EQ(picks, (QList<MarkShape>{MarkShape::box, MarkShape::freehand}));
    EXPECT_TRUE(s->segment(MarkShape::box)->isChecked());
    EXPECT_FALSE(s->segment(MarkShape::freehand)->isChecked());
    h.model.setShape(MarkShape::freehand);
    EXPECT_TRUE(s->segment(MarkShape::freehand)->isChecked());
    EXPECT_FALSE(s->segment(MarkShape::box)->isChecked());
}

TEST(PointHUD, RendersBothShapesAtBothWidths) {
    Hud h;
    h.model.setCaption("拖动框选 · 单击打点 · 右键撤销 · 松开 Alt 贴出 · Esc 取消");
    h.model.setListening(true);
    for (float db : {-40.f, -30.f, -20.f, -35.f, -25.f, -45.f}) h.model.push(db);
    for (MarkShape shape : MarkShapes::allCases) {
        for (bool wide : {false, true}) {
            h.model.setShape(shape);
            h.model.setOutputLanguagePending(wide);
            h.model.setHeard(wide ? "把这个按钮改成蓝色，然后把标题往左移一点" : "");
            h.model.setCanUndo(wide);
            QTest::qWait(120);  // let the bars settle
            // The name carries the nominal width, 144 or 282, even where the switch's minimum
            // makes the side wider.
            const QString name = QStringLiteral("hud-%1-%2").arg(MarkShapes::rawValue(shape)).arg(wide ? 282 : 144);
            EXPECT_EQ(h.hud->layout().side, std::max(wide ? 282.0 : 144.0, ShapeSwitch::minimumWidth()));
            keep(h.parent, name);
        }
    }
}
