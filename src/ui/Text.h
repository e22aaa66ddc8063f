#pragma once
#include "base/ModeColor.h"

#include <QLabel>

// A label whose text colour is a palette role, resolved when it paints, so it follows the appearance
// (and an appearance forced for a render) without being rebuilt. Wraps by default.
class RoleLabel : public QLabel {
    Q_OBJECT
public:
    RoleLabel(const QString& text, const QFont& font, const ModeColor& role, QWidget* parent = nullptr);
    void setRole(const ModeColor& role);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ModeColor role_;
};

namespace Text {
RoleLabel* label(const QString& text, const QFont& font, const ModeColor& role, QWidget* parent);
// A font with letter spacing in pixels (the design's tracking).
QFont tracked(QFont font, double tracking);
}
