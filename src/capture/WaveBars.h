#pragma once
#include <QColor>
#include <QList>
#include <QVariantAnimation>
#include <QWidget>

// Six level bars, 3 pt wide, 2 pt apart, 3 pt high when flat and up to 18 pt at full level.
// Changes ease out over 0.08 s. Passive: mouse events go to whatever lies beneath.
class WaveBars : public QWidget {
    Q_OBJECT
public:
    static constexpr int count = 6;
    static constexpr double barWidth = 3, gap = 2, flat = 3, span = 15;
    static constexpr double groupWidth = count * barWidth + (count - 1) * gap;  // 28
    static constexpr double groupHeight = flat + span;                           // 18

    explicit WaveBars(QWidget* parent = nullptr);

    void set(const QList<double>& levels, bool active, const QColor& color);
    // Height of bar i as drawn once the animation has settled.
    double barHeight(int i) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double shownHeight(int i) const;

    QList<double> levels_;
    QList<double> from_;
    bool active_ = false;
    QColor color_;
    QVariantAnimation ease_;
};
