#pragma once
// The gates of a capture, all open by default, and the messages it shows, kept as text.
#include "capture/GatePort.h"

#include <QSet>
#include <QStringList>

#include <functional>

struct FakeGates : GatePort {
    bool restart = false, signedInNow = true, screen = true;
    QString label = QStringLiteral("Alt");
    bool toggles = false;
    int keyCancels = 0, accountGates = 0;
    std::function<void()> onKeyCancel = [] {};
    // The read-aloud recorder takes the key while this says so; counts what reached it.
    bool readAloudTakes = false;
    int readAloudDowns = 0, readAloudUps = 0, readAloudCancels = 0;
    QSet<QUuid> work;
    QStringList toasts;

    void keyStart() override {}
    void keyCancel() override {
        ++keyCancels;
        onKeyCancel();
    }
    void keyEndForLimit() override {}
    QString keyLabel() override { return label; }
    bool keyCanToggle() override { return toggles; }
    bool readAloudDown() override { return ++readAloudDowns, readAloudTakes; }
    bool readAloudUp() override { return ++readAloudUps, readAloudTakes; }
    void readAloudCancel() override { ++readAloudCancels; }
    bool restarting() override { return restart; }
    void addWork(const QUuid& id) override { work.insert(id); }
    void removeWork(const QUuid& id) override { work.remove(id); }
    bool signedIn() override { return signedInNow; }
    void accountGate() override { ++accountGates; }
    bool screenAllowed() override { return screen; }
    void toast(const QString& text, QScreen*, double) override { toasts << text; }
    void hideToast() override {}
    QString L(const QString& source) override { return source; }
    QString currentLanguage() override { return QStringLiteral("zh-Hans"); }
};
