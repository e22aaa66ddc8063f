#pragma once
#include "mockups/MockPaint.h"

#include <QByteArray>
#include <QWidget>

// A fixed-size mock picture as a widget, and its render into an 8-bit sRGB PNG.
class MockWidget : public QWidget {
public:
    MockWidget(QSizeF size, MockPaint::Draw draw);

    // The picture rendered at `scale` pixels per point as RGBA8888 in sRGB; null when it cannot be made.
    QImage image(double scale);
    // The PNG of image(scale); empty when rendering or encoding fails.
    QByteArray png(double scale);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSizeF size_;
    MockPaint::Draw draw_;
};
