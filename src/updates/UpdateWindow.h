#pragma once
#include "updates/UpdateFeed.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// "软件更新": the offered version, its notes in the interface language and the three choices.
// "安装并重启" is the default (Return); after it the buttons rest and a bar shows the download.
class UpdateWindow : public QWidget {
    Q_OBJECT
public:
    UpdateWindow(const FeedRelease& release, const QString& running, QWidget* parent = nullptr);

    // Centres, raises and focuses the window.
    void present();
    void showProgress(qint64 received, qint64 total);

    QPushButton* installButton() const { return install_; }
    QPushButton* laterButton() const { return later_; }
    QPushButton* historyButton() const { return history_; }

signals:
    void installChosen();
    void laterChosen();
    void historyChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseInstall();

    QPushButton* install_;
    QPushButton* later_;
    QPushButton* history_;
    QProgressBar* progress_;
};
