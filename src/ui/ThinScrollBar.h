#pragma once
#include <QScrollBar>

class QAbstractScrollArea;

// The app's scroll indicator: a thin rounded bar on a clear track, without arrows, in the ink colour
// at 30 % so it reads on paper, cards and both appearances. It takes the new colour when the
// appearance changes.
class ThinScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ThinScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Gives a scroll area thin bars in both directions; its scroll bar policies stay as they are.
    static void install(QAbstractScrollArea* area);

    static constexpr int thickness = 10;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();
};
