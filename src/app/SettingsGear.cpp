/*
 * Shows a gear that opens the settings menu at once when pressed; the menu is the button's child
 * and is deleted with it.
 */
#include "app/SettingsGear.h"

#include "app/SettingsMenu.h"
#include "base/L.h"
#include "base/Palette.h"
#include "base/Symbol.h"

#include <QPainter>

SettingsGear::SettingsGear(LoginItem& loginItem, QWidget* parent) : QToolButton(parent) {
    setAccessibleName(L("设置"));
    setToolTip(L("设置"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setPopupMode(QToolButton::InstantPopup);
    setMenu(new SettingsMenu(loginItem, this));
}

// The base class is not called, so no frame or menu arrow appears.
void SettingsGear::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool lit = underMouse() || isDown();
    Symbol::paint(p, QStringLiteral("gearshape"), QRectF(rect()).adjusted(4, 4, -4, -4), lit ? Palette::ink() : Palette::ink2());
}
