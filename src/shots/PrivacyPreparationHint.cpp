#include "shots/PrivacyPreparationHint.h"

#include "base/L.h"
#include "base/Toast.h"
#include "platform/MainThread.h"

#include <QPointer>
#include <QScreen>

PrivacyPreparationHint::PrivacyPreparationHint(QScreen* screen, Clock& clock) {
    assertMainThread();
    QPointer<QScreen> on(screen);
    later_ = clock.alarm(delayMs, [this, on] {
        if (!on) return;
        Toast::shared().show(L("正在准备隐私遮挡，首次使用可能需要稍候…"), on, seconds);
        toastID_ = Toast::shared().messageID();
    });
    later_->start();
}

PrivacyPreparationHint::~PrivacyPreparationHint() { finish(); }

void PrivacyPreparationHint::finish() {
    later_->stop();
    if (toastID_) Toast::shared().hide(*toastID_);
    toastID_.reset();
}
