#include "ui/Text.h"

RoleLabel::RoleLabel(const QString& text, const QFont& font, const ModeColor& role, QWidget* parent)
    : QLabel(text, parent), role_(role) {
    setFont(font);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setForegroundRole(QPalette::WindowText);  // inside a button it would take the button's text role
    QPalette p = palette();
    p.setColor(QPalette::WindowText, role_.resolve());
    setPalette(p);
}

void RoleLabel::setRole(const ModeColor& role) {
    role_ = role;
    update();
}

void RoleLabel::paintEvent(QPaintEvent* event) {
    const QColor now = role_.resolve();
    if (palette().color(QPalette::WindowText) != now) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, now);
        p.setColor(QPalette::Text, now);
        setPalette(p);
    }
    QLabel::paintEvent(event);
}

namespace Text {
RoleLabel* label(const QString& text, const QFont& font, const ModeColor& role, QWidget* parent) {
    return new RoleLabel(text, font, role, parent);
}

QFont tracked(QFont font, double tracking) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}
}
