#pragma once
#include "capture/HUDHitRegionView.h"

#include <QAbstractButton>
#include <array>
#include <functional>

// The undo, redo and clear capsule, 144 x 30. Each button takes an equal share of the capsule; a
// disabled one is dimmed and does nothing, and still keeps the click from the canvas. The surface
// and shadow are painted by the HUD behind it.
class HUDControls : public HUDHitRegionView {
    Q_OBJECT
public:
    static constexpr int capsuleWidth = 144, capsuleHeight = 30;
    enum Button { undo, redo, clear };

    explicit HUDControls(QWidget* parent = nullptr);

    void setEnabledStates(bool canUndo, bool canRedo);
    QAbstractButton* button(Button which) const { return buttons_[which]; }

    std::function<void()> onUndo = [] {};
    std::function<void()> onRedo = [] {};
    std::function<void()> onClear = [] {};

private:
    QAbstractButton* hudButton(const QString& symbol, const QString& label, std::function<void()> action);

    std::array<QAbstractButton*, 3> buttons_{};
};
