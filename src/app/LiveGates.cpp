#include "app/LiveGates.h"

#include "account/Account.h"
#include "base/L.h"
#include "base/Lang.h"
#include "base/Toast.h"
#include "base/UpdateSafety.h"
#include "capture/HoldKey.h"
#include "speech/ReadTest.h"
#include "platform/Readiness.h"

void LiveGates::keyStart() { key_.start(); }
void LiveGates::keyCancel() { key_.cancel(); }
void LiveGates::keyEndForLimit() { key_.endForRecordingLimit(); }
QString LiveGates::keyLabel() { return key_.currentLabel(); }
bool LiveGates::keyCanToggle() { return key_.currentCanToggle(); }

bool LiveGates::readAloudDown() {
    ReadTest& test = ReadTest::shared();
    if (!test.panelVisible()) return false;
    test.begin();
    return true;
}

bool LiveGates::readAloudUp() {
    ReadTest& test = ReadTest::shared();
    if (test.phase() != ReadTest::Phase::recording) return false;
    test.end();
    return true;
}

void LiveGates::readAloudCancel() { ReadTest::shared().cancel(); }
bool LiveGates::restarting() { return UpdateSafety::restarting(); }
void LiveGates::addWork(const QUuid& id) { UpdateSafety::insert(id); }
void LiveGates::removeWork(const QUuid& id) { UpdateSafety::end(id); }

// A capture needs an account unless the service is known to be out of reach.
bool LiveGates::signedIn() { return Account::shared().signedIn(); }
void LiveGates::accountGate() { Account::shared().gate(); }

// The same probe as the setup steps: a Wayland session cannot be grabbed.
bool LiveGates::screenAllowed() { return Readiness::x11Session(); }

void LiveGates::toast(const QString& text, QScreen* screen, double seconds) {
    Toast::shared().show(text, screen, seconds);
    if (screen) mine_ = Toast::shared().messageID();
}

void LiveGates::hideToast() {
    if (mine_) Toast::shared().hide(*mine_);
}

QString LiveGates::L(const QString& source) { return ::L(source); }
QString LiveGates::currentLanguage() { return Lang::current().rawValue(); }
