#pragma once
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

// The soft shadow under a rounded card, 4 px down with a 20 px blur: a widget of its own just behind
// the card, following it, that blurs once per size and keeps the picture. A drop shadow effect on the
// card would render and blur the card with all its children again whenever any of them repaints, which
// the tour inside the start card does ten times a second.
class CardShadow : public QWidget {
    Q_OBJECT
public:
    // `colour` is asked at every paint, so the shadow follows the appearance.
    CardShadow(QWidget* card, double cornerRadius, std::function<QColor()> colour);
    static constexpr int blur = 20;
    static constexpr int drop = 4;
    // The card's rectangle grown by the shadow's reach.
    static QRect around(const QRect& card);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    static QRect pictureRect(const QSize& card, qreal ratio);
    QImage render(const QSize& card, qreal ratio, const QColor& colour) const;

    QPointer<QWidget> card_;
    const double radius_;
    const std::function<QColor()> colourNow_;
    QImage kept_;
    QSize keptSize_;
    qreal keptRatio_ = 0;
    QColor keptColour_;
};
