#include "base/Toast.h"

#include "platform/MainThread.h"
#include "base/ToastPanel.h"

#include <QScreen>

Toast& Toast::shared() {
    static Toast* toast = new Toast;  // lives for the process, like its panel
    return *toast;
}

Toast::Toast(Clock& clock) : clock_(clock) {}

Toast::~Toast() { delete panel_; }

void Toast::show(const QString& text, QScreen* screen, double seconds) {
    assertMainThread();
    if (!screen) return;
    messageID_ = QUuid::createUuid();
    if (!panel_) panel_ = new ToastPanel;
    panel_->setText(text);
    const QRect frame = screen->geometry();
    const QSize capsule = panel_->capsuleSize();
    const int s = ToastPanel::shadow;
    panel_->move(frame.center().x() - capsule.width() / 2 - s, frame.bottom() + 1 - 36 - capsule.height() - s);
    panel_->show();
    panel_->raise();
    hideLater_ = clock_.alarm(qMax(0, qRound(seconds * 1000)), [this] {
        if (panel_) panel_->hide();  // the identifier stays: a late hide(owned:) still matches
    });
    hideLater_->start();
}

void Toast::hide() {
    assertMainThread();
    messageID_.reset();
    if (hideLater_) hideLater_->stop();
    if (panel_) panel_->hide();
}

void Toast::hide(const QUuid& owned) {
    if (messageID_ && *messageID_ == owned) hide();
}

QWidget* Toast::panel() const { return panel_; }
QString Toast::text() const { return panel_ ? panel_->text() : QString(); }
bool Toast::visible() const { return panel_ && panel_->isVisible(); }
