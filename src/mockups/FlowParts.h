#pragma once
#include "mockups/MockWidget.h"

#include <QColor>
#include <QFont>
#include <QWidget>

// Pieces the first-run and home mock screens are built from.
namespace FlowParts {

// Text that wraps at its width and is never cut, with extra space between its lines.
class WrappedText : public QWidget {
public:
    WrappedText(const QString& text, const QFont& font, const QColor& colour, double lineSpacing);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    MockPaint::Text block(double width) const;
    QString text_;
    QFont font_;
    QColor colour_;
    double lineSpacing_;
};

// A filled area: a rounded card with a hairline inside its edge, or a column with a rule down its
// leading edge.
class Panel : public QWidget {
public:
    struct Look {
        QColor fill;
        QColor outline;      // invalid: none
        double radius = 0;
        bool leadingRule = false;
        bool bottomRule = false;
    };
    explicit Panel(Look look, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Look look_;
};

// A design font: `family` ("Geist") at `pixels`, semibold, with letter spacing in pixels.
QFont display(double pixels, double tracking);
// `font` at another weight.
QFont weighted(QFont font, QFont::Weight weight);
// The page indicator: the current step long in the accent, the others short.
MockWidget* pageIndicator(int steps, int current);
// A fixed mock drawn at `scale` about its centre, in a frame of its scaled size.
MockWidget* scaledPicture(QSizeF size, double scale, MockPaint::Draw draw);
}
