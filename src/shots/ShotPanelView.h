#pragma once
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ShotGrid;
class ShotStore;

// The tray panel's content, 780 px wide: the header with the counts and the kept days, the setup
// banner's place, a hint, the grid and the bottom bar with the copy status and its three actions.
// Keeps no state: everything is read from the store and the "keepDays" setting at each change.
class ShotPanelView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> preview = [] {};
        std::function<void()> openMain = [] {};
    };
    // `gridMax`: the most the grid area may take; `scrolls` false lets it stand at its full height.
    ShotPanelView(ShotStore& store, Actions actions, int gridMax, bool scrolls, QWidget* parent = nullptr);

    // Where other parts of the application put their pieces: the header's end (the settings menu) and
    // the row under the header (the setup banner).
    QWidget* menuSlot() const { return menuSlot_; }
    QWidget* bannerSlot() const { return bannerSlot_; }
    ShotGrid* grid() const { return grid_; }
    // "共 %ld 张 · %@ · " and the kept days, as the header shows them.
    static QString summary(int count, qint64 bytes, int keepDays, bool panel);

private:
    void sync();

    ShotStore& store_;
    Actions actions_;
    int gridMax_;
    bool scrolls_;
    QLabel* summary_;
    QLabel* hint_;
    QLabel* status_;
    QPushButton* preview_;
    QPushButton* deselect_;
    QPushButton* clear_;
    QWidget* menuSlot_;
    QWidget* bannerSlot_;
    QScrollArea* scroll_ = nullptr;
    ShotGrid* grid_;
};
