#pragma once
#include "base/Appearance.h"

#include <QAbstractButton>

// The light/dark switch of the top bar: a capsule with a sun and a moon, and a knob over the one in
// effect. A press goes to dark from light and to light from anything else; it never chooses `system`.
class AppearanceToggle : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppearanceToggle(QWidget* parent = nullptr);

    Appearance value() const { return value_; }
    // Shows a value without storing it.
    void setValue(Appearance value);
    static Appearance next(Appearance current);
    // "切换到深色" while light, else "切换到浅色": the tooltip and the accessible name.
    static QString label(Appearance current);
    QSize sizeHint() const override { return {58, 28}; }

signals:
    // The user pressed the switch; the new value.
    void picked(Appearance value);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Appearance value_ = Appearance::light;
};
