#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class ShotStore;

// The main window's screenshots page: the title with the counts and kept days, "open folder" and
// "deselect", the copy status, and the grid (or, with no screenshots, what to do to get some). Shares
// the store with the tray panel; keeps no state of its own.
class ShotsPage : public QWidget {
    Q_OBJECT
public:
    explicit ShotsPage(ShotStore& store, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();

    ShotStore& store_;
    QLabel* note_;
    QLabel* status_;
    QPushButton* deselect_;
    QStackedLayout* body_;
    bool hadThumbs_ = false;
};
