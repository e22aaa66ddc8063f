/*
 * Puts up a real capture overlay and asks its canvas which widget would receive a click at chosen
 * points. For each toolbar state it sets the hint and buttons, lets the layout settle, then probes
 * points inside and below both hit regions. The first wrong answer ends the run with its own
 * status.
 */
#include "checks/HUDHitCheck.h"

#include "capture/HUDHitRegionView.h"
#include "capture/HintModel.h"
#include "capture/PassThroughHost.h"
#include "capture/PointCanvas.h"
#include "capture/PointOverlay.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <cstdio>

namespace HUDHitCheck {
namespace {

using namespace std::chrono_literals;

// Shares of a region's width, close to both edges and between: 200 wide gives x from 4 to 196.
const double fractions[] = {0.02, 0.17, 0.33, 0.5, 0.83, 0.98};
constexpr double outside = 20;

struct State {
    QString heard;
    bool enabled;
};

// Looks at direct children only and returns the first match, or null.
PassThroughHost* findHost(PointCanvas* canvas) {
    for (QObject* child : canvas->children())
        if (auto* host = qobject_cast<PassThroughHost*>(child)) return host;
    return nullptr;
}

// Rounds to a whole pixel before mapping. The region must be a descendant of the canvas, as mapTo
// requires.
QPoint inCanvas(QWidget* region, PointCanvas* canvas, QPointF p) { return region->mapTo(canvas, p.toPoint()); }

}  // namespace

// The stream lives in this coroutine's frame, so the reference stays valid while the inner run is
// suspended.
QCoro::Task<int> run() {
    QTextStream out(stdout);
    co_return co_await run(out);
}

QCoro::Task<int> run(QTextStream& out) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) co_return 1;
    PointOverlay overlay(screen);
    overlay.orderFront();
    PointCanvas* canvas = overlay.canvas();
    PassThroughHost* host = findHost(canvas);
    if (!host) co_return 8;

    const State states[] = {
        {QString(), false},
        {QStringLiteral("测试实时识别气泡出现后的按钮位置，工具栏仍应准确接收点击。"), true},
    };
    int hits = 0;
    for (const State& s : states) {
        overlay.hint()->setHeard(s.heard);
        overlay.hint()->setCaption(QStringLiteral("拖动框选 · 单击打点 · 右键撤销 · 松开 Alt 贴出 · Esc 取消"));
        overlay.setUndoRedo(s.enabled, s.enabled);
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(150ms);
        co_await wait;
        // Delivers layout requests still queued for any object, so the region sizes read below
        // belong to the state just set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        const QList<HUDHitRegionView*> regions = host->hitRegions();
        if (regions.size() != 2) {
            out << "FAIL: 没有找到两个实际按钮区域" << Qt::endl;
            co_return 8;
        }
        for (HUDHitRegionView* region : regions) {
            for (double f : fractions) {
                QWidget* target = canvas->hitTest(inCanvas(region, canvas, QPointF(f * region->width(), region->height() / 2.0)));
                // Getting no widget fails just as getting the canvas does.
                if (!target || target == canvas) {
                    out << "FAIL: 工具栏点击穿透到画布，x=" << QString::number(f, 'g', QLocale::FloatingPointShortest)
                        << "，气泡=" << (s.heard.isEmpty() ? "false" : "true") << Qt::endl;
                    overlay.orderOut();
                    co_return 9;
                }
            }
            // Tests the opposite: 20 below the lower edge, the canvas itself must answer. A region
            // 30 high is probed at y = 50.
            const QPoint beside = inCanvas(region, canvas, QPointF(region->width() / 2.0, region->height() + outside));
            if (canvas->hitTest(beside) != canvas) {
                out << "FAIL: 按钮以外的画布不能标注" << Qt::endl;
                overlay.orderOut();
                co_return 10;
            }
            // Counts only the points inside regions; a full pass reports 6 points x 2 regions x 2
            // states = 24.
            hits += int(std::size(fractions));
        }
    }
    out << "PASS: 工具栏 " << hits << " 个命中检查通过；禁用/可用、无气泡/有气泡、左右边缘均不打点" << Qt::endl;
    overlay.orderOut();
    co_return 0;
}

}  // namespace HUDHitCheck
