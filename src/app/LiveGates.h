#pragma once
#include "capture/GatePort.h"

#include <QUuid>

#include <optional>

class HoldKey;

// Who may capture and what the user is told, in the running application: the trigger key, the
// read-aloud recorder, the update gate, the account, the screen probe, the shared message window
// and the interface language. The key belongs to the caller and must outlive this.
class LiveGates : public GatePort {
public:
    explicit LiveGates(HoldKey& key) : key_(key) {}
    void keyStart() override;
    void keyCancel() override;
    void keyEndForLimit() override;
    QString keyLabel() override;
    bool keyCanToggle() override;
    bool readAloudDown() override;
    bool readAloudUp() override;
    void readAloudCancel() override;
    bool restarting() override;
    void addWork(const QUuid& id) override;
    void removeWork(const QUuid& id) override;
    bool signedIn() override;
    void accountGate() override;
    bool screenAllowed() override;
    void toast(const QString& text, QScreen* screen, double seconds) override;
    void hideToast() override;
    QString L(const QString& source) override;
    QString currentLanguage() override;

private:
    HoldKey& key_;
    std::optional<QUuid> mine_;  // the message this session showed last
};
