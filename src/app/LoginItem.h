#pragma once
#include "platform/LoginItemService.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The launch-at-login switch: the desktop's registration status and the last failure, on the GUI thread.
class LoginItem : public QObject {
    Q_OBJECT
public:
    using Status = LoginItemService::Status;

    // The desktop's service: the XDG autostart entry in the user's config folder.
    static LoginItemService& service();
    // Over the desktop's service.
    static LoginItem& shared();
    // Over substitute functions (checks and tests). `change` returns false when it failed.
    LoginItem(std::function<Status()> readStatus, std::function<bool(bool on)> change, QObject* parent = nullptr);

    Status status() const { return status_; }
    const std::optional<QString>& error() const { return error_; }
    // The switch reads on while the desktop waits for approval.
    bool selected() const { return status_ == Status::enabled || status_ == Status::requiresApproval; }
    bool needsApproval() const { return status_ == Status::requiresApproval; }

    // Re-reads the status; a changed status clears the last error. Always tells observers.
    void refresh();
    // Turns launch at login on or off and records the outcome in status and error. Never throws.
    void setEnabled(bool on);

signals:
    void changed();

private:
    std::function<Status()> readStatus_;
    std::function<bool(bool)> change_;
    Status status_;
    std::optional<QString> error_;
};
