#pragma once
#include "capture/CloudPort.h"

// The cloud side of a capture in the running application: network state, warm-up, the account's
// token and the durable or streaming path.
class LiveCloud : public CloudPort {
public:
    bool offlineConfirmed() override;
    void warm() override;
    bool tokenRefused() override;
    bool canOpenStream() override;
    std::shared_ptr<CaptureStream> openStream(const std::optional<CapturePlace>& place, const QString& outputLanguage,
                                              const QUuid& operation) override;
    bool journalHolds(const QUuid& operation) override;
};
