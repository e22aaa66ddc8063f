/*
 * Lays out the start card, a playing tour above two buttons, and answers the tip button according
 * to the scene on screen. A click reads the scene from the probe, opens the gallery if that scene
 * needs it, and shows the matching tip as a toast. Opening windows and showing toasts is left to
 * the ports given at construction.
 */
#include "onboarding/HomeStart.h"

#include "base/L.h"
#include "base/PointKey.h"
#include "onboarding/SetupStrip.h"
#include "ui/FlowRow.h"
#include "ui/PrimaryButton.h"
#include "ui/QuietButton.h"

#include <QVBoxLayout>

HomeStart::HomeStart(Ports ports, std::optional<ProductDemoView::Look> fixed, QWidget* parent)
    : WorkspacePanel(parent), ports_(std::move(ports)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    auto* tour = new ProductDemoView(&probe_, fixed, this);
    tour->setCornerRadius(16);
    tour->setFixedHeight(380);
    column->addWidget(tour);
    auto* actions = new QWidget(this);
    auto* flow = new FlowRow(10, actions);
    auto* tipButton = new PrimaryButton(L("查看使用提示"), actions);
    tipButton->setMinimumWidth(150);
    // The wider of 150 px and the text's own need, so a longer translation is not cut off.
    tipButton->setFixedWidth(std::max(150, tipButton->sizeHint().width()));
    auto* keyButton = new QuietButton(L("换触发键"), actions);
    keyButton->setFixedWidth(std::max(150, keyButton->sizeHint().width()));
    flow->addWidget(tipButton);
    flow->addWidget(keyButton);
    column->addWidget(actions);
    column->addStretch(1);
    connect(tipButton, &QPushButton::clicked, this, &HomeStart::showTip);
    connect(keyButton, &QPushButton::clicked, this, [this] { ports_.openSettings(); });
}

QString HomeStart::tip(DemoProbe::Scene scene, const QString& keys) {
    switch (scene) {
    case DemoProbe::Scene::capture: return L("先点一下要贴图的输入框，再按 Shift+Print 框选截图，截好的图直接进输入框");
    case DemoProbe::Scene::multi: return L("在这个截图面板里按顺序点选几张图，再点回输入框按 Ctrl+V，一起贴进去");
    // An empty key text falls back to the default key's name, so the sentence never has a gap.
    case DemoProbe::Scene::point: return L("按住 %@，圈屏幕上任意地方，说一句话", keys.isEmpty() ? PointKeys::defaultKeyName() : keys);
    }
    return {};
}

void HomeStart::showTip() {
    // Taken before the gallery opens, while the card's own window still decides the screen. A
    // hidden window gives no screen and so no toast, though the gallery may still open.
    QScreen* screen = window() && window()->isVisible() ? window()->screen() : nullptr;
    const DemoProbe::Scene scene = probe_.scene();
    // Opened before the toast because the multi tip speaks of "this" screenshot panel, which must
    // be there to make sense.
    if (scene == DemoProbe::Scene::multi) ports_.openGallery();
    if (screen) ports_.toast(tip(scene, SetupStrip::triggerKeys()), screen);
}
