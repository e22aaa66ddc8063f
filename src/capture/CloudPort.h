#pragma once
// The cloud side of a capture: network state, the account's token and the stream that turns speech
// and marks into text.
#include "capture/CapturePlace.h"
#include "speech/PointStream.h"

#include <QUuid>

#include <memory>
#include <optional>

using CaptureStream = PointStream;

class CloudPort {
public:
    virtual ~CloudPort() = default;

    virtual bool offlineConfirmed() = 0;
    virtual void warm() = 0;
    virtual bool tokenRefused() = 0;
    virtual bool canOpenStream() = 0;  // a token is stored and not refused
    // Streaming or durable path; null when no stream could be made.
    virtual std::shared_ptr<CaptureStream> openStream(const std::optional<CapturePlace>& place, const QString& outputLanguage,
                                                      const QUuid& operation) = 0;
    // The result journal kept this durable operation's result, so the records page can recover it.
    virtual bool journalHolds(const QUuid& operation) = 0;
};
