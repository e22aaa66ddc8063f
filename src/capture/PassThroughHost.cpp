/*
 * Lays the HUD in a strip along the canvas's bottom edge and tells which of its widgets, if any,
 * lies under a canvas point. hitTest() collects the visible regions anew on each call, so panels
 * that open or close need no registration; nullptr means no region is hit.
 */
#include "capture/PassThroughHost.h"

#include "capture/HUDHitRegionView.h"
#include "capture/PointHUD.h"

namespace {
void collect(const QWidget* parent, const QWidget* root, QList<HUDHitRegionView*>& out) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Visibility is judged relative to the root, so the result does not depend on the host
        // itself being shown.
        if (!w || w->isWindow() || !w->isVisibleTo(root)) continue;
        // The search stops at a region: one nested inside it is not listed separately.
        if (auto* region = qobject_cast<HUDHitRegionView*>(w)) out.append(region);
        else collect(w, root, out);
    }
}
}  // namespace

PassThroughHost::PassThroughHost(HintModel* model, QWidget* canvas) : QWidget(canvas), hud_(new PointHUD(model, this)) {
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, canvas->height() - stripHeight, canvas->width(), stripHeight);
    hud_->setGeometry(rect());
}

QList<HUDHitRegionView*> PassThroughHost::hitRegions() const {
    QList<HUDHitRegionView*> regions;
    collect(this, this, regions);
    return regions;
}

QWidget* PassThroughHost::hitTest(QPoint inCanvas) {
    const QPoint local = inCanvas - pos();
    for (HUDHitRegionView* region : hitRegions()) {
        if (!region->rect().contains(region->mapFrom(this, local))) continue;
        // What Qt's own lookup finds there: the button under the point, or the region itself.
        QWidget* target = childAt(local);
        return target ? target : region;
    }
    return nullptr;
}
