#pragma once
#include "updates/UpdateDriver.h"

// The driver the application uses: a check the user asked for reports through short toasts on the main
// screen instead of dialogs. Once a release is found, or for checks the updater schedules by itself,
// the standard behaviour holds.
class NonModalUpdateDriver : public UpdateDriver {
    Q_OBJECT
public:
    using UpdateDriver::UpdateDriver;

    void userCheckStarted() override;
    void noUpdateFound(bool latest, const QString& message) override;
    void updateFound(const FeedRelease& release, const QString& running, Reply reply) override;
    void updaterFailed(const QString& message) override;

    bool checking() const { return checking_; }

private:
    bool checking_ = false;
};
