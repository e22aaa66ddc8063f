/*
 * Keeps each widget's colour role on the widget itself, as two dynamic properties: the address of
 * the ModeColor and the palette slot. set() stores them and paints once; refresh() walks the tree
 * and resolves them again, so no separate list of widgets has to be maintained.
 */
#include "window/Ink.h"

#include "base/ModeColor.h"

#include <QWidget>

namespace Ink {
namespace {
const char* roleKey = "inkRole";
const char* slotKey = "inkSlot";

// Widgets that were never given a role keep their palette untouched.
void apply(QWidget* w) {
    const QVariant role = w->property(roleKey);
    if (!role.isValid()) return;
    const auto* mode = reinterpret_cast<const ModeColor*>(role.value<quintptr>());
    const auto slot = static_cast<QPalette::ColorRole>(w->property(slotKey).toInt());
    QPalette p = w->palette();
    p.setColor(slot, mode->resolve());
    // The default slot also covers buttons and input fields, which draw their text from ButtonText
    // and Text.
    if (slot == QPalette::WindowText) p.setColor(QPalette::ButtonText, mode->resolve());
    if (slot == QPalette::WindowText) p.setColor(QPalette::Text, mode->resolve());
    w->setPalette(p);
}
}  // namespace

void set(QWidget* widget, const ModeColor& role, QPalette::ColorRole slot) {
    // Roles are the Palette's static colours, alive for the whole process.
    widget->setProperty(roleKey, QVariant::fromValue(reinterpret_cast<quintptr>(&role)));
    widget->setProperty(slotKey, static_cast<int>(slot));
    apply(widget);
}

void refresh(QWidget* root) {
    apply(root);
    for (QWidget* w : root->findChildren<QWidget*>()) apply(w);
}
}
