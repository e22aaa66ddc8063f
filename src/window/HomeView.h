#pragma once
#include "window/MainPage.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class HistoryStore;
class HomeSide;
class QLabel;
class QVBoxLayout;

// The first page: the greeting, the setup strip, the start card beside the usage figures, and the
// newest record with a link to all of them. Reports the natural height of its content whenever it
// changes, so the window can fit it.
class HomeView : public QWidget {
    Q_OBJECT
public:
    HomeView(HistoryStore* history, std::function<void(MainPage)> open, QWidget* parent = nullptr);

    // "早上好" from 5 to 11 o'clock, "下午好" from 12 to 17, "晚上好" otherwise.
    static QString greeting(int hour);
    double contentHeight() const;
    HomeSide* side() const { return side_; }
    // The recent section; hidden while the history is empty.
    QWidget* recent() const { return recent_; }
    // Where the setup strip and the start card go.
    QWidget* stripSlot() const { return stripSlot_; }
    QWidget* startCardSlot() const { return startSlot_; }

signals:
    void contentHeightChanged(double height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeader();
    void fillStrip();
    void fillRecent();
    void measure();

    QPointer<HistoryStore> history_;
    std::function<void(MainPage)> open_;
    QWidget* content_ = nullptr;
    QWidget* stripSlot_ = nullptr;
    QWidget* startSlot_ = nullptr;
    HomeSide* side_ = nullptr;
    QWidget* recent_ = nullptr;
    QVBoxLayout* recentRows_ = nullptr;
    double height_ = 0;
    bool tried_ = false;
};
