/*
 * Presents the updater's results in one update window and one alert, each replaced when the next
 * is shown. The window's signals are funnelled into a single reply, and the window then stays to
 * show the download until installReady() or a failure closes it. QPointers turn null when either
 * is destroyed, so later calls skip it.
 */
#include "updates/UpdateDriver.h"

#include "base/L.h"
#include "updates/UpdateWindow.h"

#include <QMessageBox>
#include <QPushButton>

UpdateDriver::UpdateDriver(QObject* delegate, QObject* parent) : QObject(parent), delegate_(delegate) {}

UpdateDriver::~UpdateDriver() {
    // Destroying a window without an answer emits destroyed while this object can still receive
    // it, so the reply gets its "later".
    delete window_;
    delete alert_;
}

void UpdateDriver::noUpdateFound(bool latest, const QString& message) {
    showAlert(L("软件更新"), latest ? L("已经是最新版本。") : message);
}

void UpdateDriver::updateFound(const FeedRelease& release, const QString& running, Reply reply) {
    delete window_;
    window_ = new UpdateWindow(release, running);
    // The connections hold copies of the lambda, so they share one flag. It is set before reply
    // runs, so a window closed from inside the reply cannot answer a second time.
    auto answered = std::make_shared<bool>(false);
    auto answer = [reply, answered](Choice c) {
        if (*answered) return;
        *answered = true;
        reply(c);
    };
    connect(window_, &UpdateWindow::installChosen, this, [answer] { answer(Choice::install); });
    connect(window_, &UpdateWindow::laterChosen, this, [this, answer] {
        window_->close();
        answer(Choice::later);
    });
    // Closing the window is a "later"; after a choice it is nothing.
    connect(window_, &QObject::destroyed, this, [answer] { answer(Choice::later); });
    connect(window_, &UpdateWindow::historyChosen, this, [this] {
        if (delegate_) QMetaObject::invokeMethod(delegate_, "showVersionHistory");
    });
    window_->present();
}

void UpdateDriver::updaterFailed(const QString& message) {
    if (window_) window_->close();
    showAlert(L("更新失败"), message);
}

void UpdateDriver::downloadProgress(qint64 received, qint64 total) {
    // Without a window the progress is dropped; the download itself is not stopped from here.
    if (window_) window_->showProgress(received, total);
}

void UpdateDriver::installReady() {
    if (window_) window_->close();
}

void UpdateDriver::showAlert(const QString& title, const QString& message) {
    delete alert_;
    alert_ = new QMessageBox(QMessageBox::Warning, title, message);
    // A dismissed alert deletes itself, which clears alert_ and makes the delete above a no-op
    // next time.
    alert_->setAttribute(Qt::WA_DeleteOnClose);
    alert_->setTextFormat(Qt::PlainText);
    alert_->setModal(false);
    alert_->addButton(L("好"), QMessageBox::AcceptRole);
    alert_->show();
    alert_->raise();
    alert_->activateWindow();
}
