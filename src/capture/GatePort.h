#pragma once
// Who may capture and what the user is told: the trigger key, the read-aloud recorder that may take
// it, the update gate, the sign-in and screen gates, messages and the interface language.
#include <QString>
#include <QUuid>

class QScreen;

class GatePort {
public:
    virtual ~GatePort() = default;

    virtual void keyStart() = 0;
    virtual void keyCancel() = 0;
    virtual void keyEndForLimit() = 0;
    virtual QString keyLabel() = 0;  // the held key's caption label
    virtual bool keyCanToggle() = 0;

    // The read-aloud recorder takes the trigger key while its panel is shown: key down and up go to it
    // instead of the capture (true when it took them), and every cancel reaches it too.
    virtual bool readAloudDown() = 0;
    virtual bool readAloudUp() = 0;
    virtual void readAloudCancel() = 0;

    virtual bool restarting() = 0;
    virtual void addWork(const QUuid& id) = 0;
    virtual void removeWork(const QUuid& id) = 0;
    virtual bool signedIn() = 0;
    virtual void accountGate() = 0;
    virtual bool screenAllowed() = 0;

    virtual void toast(const QString& text, QScreen* screen, double seconds) = 0;
    // Takes away the session's own message only; a newer one from elsewhere stays.
    virtual void hideToast() = 0;
    virtual QString L(const QString& source) = 0;  // the interface-language lookup
    virtual QString currentLanguage() = 0;
};
