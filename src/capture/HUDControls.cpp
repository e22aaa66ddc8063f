/*
 * Builds a row of three flat symbol buttons and turns their clicks into calls of the handlers the
 * owner assigned. The handlers are looked up at click time, so they may be set after construction.
 * Both buttons for history start disabled, and clear with them, until setEnabledStates is called.
 */
#include "capture/HUDControls.h"

#include "base/Palette.h"
#include "base/L.h"
#include "capture/HUDPaint.h"

#include <QPainter>

namespace {

class SymbolButton : public QAbstractButton {
public:
    SymbolButton(const QString& symbol, QWidget* parent) : QAbstractButton(parent), symbol_(symbol) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor c = Palette::caption();
        // Colour alone shows the disabled state here; QAbstractButton itself withholds clicked.
        if (!isEnabled()) c.setAlphaF(0.4);
        HUDPaint::symbol(p, symbol_, QRectF(rect()).center(), 12, c);
    }

private:
    QString symbol_;
};

}  // namespace

HUDControls::HUDControls(QWidget* parent) : HUDHitRegionView(parent) {
    setFixedSize(capsuleWidth, capsuleHeight);
    buttons_[undo] = hudButton("arrow.left", L("撤销"), [this] { onUndo(); });
    buttons_[redo] = hudButton("arrow.right", L("恢复"), [this] { onRedo(); });
    buttons_[clear] = hudButton("trash", L("清空全部标记"), [this] { onClear(); });
    // Three equal shares with 4 pt between them.
    constexpr double spacing = 4, share = (capsuleWidth - 2 * spacing) / 3.0;
    // Each share is (144 - 8) / 3 = 45.33 wide, so the left edges 0, 49.33 and 98.67 round to 0,
    // 49 and 99.
    for (int i = 0; i < 3; ++i)
        buttons_[i]->setGeometry(QRectF(i * (share + spacing), 0, share, capsuleHeight).toRect());
    setEnabledStates(false, false);
}

QAbstractButton* HUDControls::hudButton(const QString& symbol, const QString& label, std::function<void()> action) {
    auto* b = new SymbolButton(symbol, this);
    b->setToolTip(label);
    b->setAccessibleName(label);
    connect(b, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    return b;
}

// Clear follows either history: with every mark undone, canRedo alone keeps it enabled.
void HUDControls::setEnabledStates(bool canUndo, bool canRedo) {
    buttons_[undo]->setEnabled(canUndo);
    buttons_[redo]->setEnabled(canRedo);
    buttons_[clear]->setEnabled(canUndo || canRedo);
}
