#pragma once
#include "capture/HoldKey.h"
#include "checks/CreditNativeCheck.h"
#include "platform/memory/MemoryEventTap.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

// The synthetic inputs of the durable-operation check: speech files read as the cloud recording's
// PCM, a trigger press on a private key controller that never reaches the desktop's event stream,
// and a figure paired with its text on a private clipboard.
namespace CreditNativeCheck {
// The body of the "data" chunk of a RIFF WAV holding 16-bit mono PCM at 24 kHz, unchanged.
// Throws Problem(invalidTest) for anything else.
QByteArray pcmData(const QByteArray& wav);

// A trigger controller of the check's own over a tap that is never started, so no event of the check
// reaches or comes from the desktop, with the counts of its callbacks. It reads the stored triggers.
struct IsolatedKey {
    IsolatedKey();
    MemoryEventTap tap;
    HoldKey key;
    int began = 0, ended = 0, cancelled = 0;
};
// Sends every synthetic keystroke of this process (the Alt mask of a trigger press) to a recorder
// instead of the display.
void isolateKeystrokes();
// Seconds on the monotonic clock since the first call.
double uptime();

// A left-Alt press handed to `key` (whose taps were never started), then up to `giveUp` for the
// capture to begin; an inactive controller after that is the caller's to judge.
QCoro::Task<void> press(HoldKey& key, std::chrono::milliseconds giveUp = std::chrono::seconds(1));
// The same key let go.
void release(HoldKey& key);

// The synthetic capture's figure in the result's language (English when none or unknown) and the
// result's text, held together on a private clipboard and read back. True when both came back
// unchanged; throws Problem(failedResult) when not, Problem(invalidTest) when no figure renders.
bool verifySyntheticPair(const QString& text, const std::optional<QString>& outputLanguage);
}
