/*
 * Turns the outcome of a user's check into toasts, with checking_ set when the check starts and
 * cleared by whichever outcome comes first.
 */
#include "updates/NonModalUpdateDriver.h"

#include "base/L.h"
#include "base/Toast.h"

#include <QGuiApplication>

namespace {
void toast(const QString& text, double seconds) { Toast::shared().show(text, QGuiApplication::primaryScreen(), seconds); }
}

void NonModalUpdateDriver::userCheckStarted() {
    checking_ = true;
    toast(L("正在检查更新…"), 8);
}

void NonModalUpdateDriver::noUpdateFound(bool latest, const QString& message) {
    checking_ = false;
    toast(latest ? L("已经是最新版本。") : message, 6);
}

void NonModalUpdateDriver::updateFound(const FeedRelease& release, const QString& running, Reply reply) {
    // Cleared before the window opens, so a later download failure goes to the base class's alert,
    // not a toast.
    checking_ = false;
    Toast::shared().hide();
    UpdateDriver::updateFound(release, running, std::move(reply));
}

void NonModalUpdateDriver::updaterFailed(const QString& message) {
    if (!checking_) {
        UpdateDriver::updaterFailed(message);
        return;
    }
    checking_ = false;
    toast(message, 6);
}
