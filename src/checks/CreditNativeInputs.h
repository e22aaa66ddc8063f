#pragma once
#include "checks/CreditNativeCheck.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class HoldKey;

// The synthetic inputs of the durable-operation check: speech files read as the cloud recording's
// PCM, a trigger press on a private key controller that never reaches the desktop's event stream,
// and a figure paired with its text on a private clipboard.
namespace CreditNativeCheck {
// The body of the "data" chunk of a RIFF WAV holding 16-bit mono PCM at 24 kHz, unchanged.
// Throws Problem(invalidTest) for anything else.
QByteArray pcmData(const QByteArray& wav);

// A left-Alt press handed to `key` (whose taps were never started), then up to 1 s for the capture to
// begin; an inactive controller after that is the caller's to judge.
QCoro::Task<void> press(HoldKey& key);
// The same key let go.
void release(HoldKey& key);

// The synthetic capture's figure in the result's language (English when none or unknown) and the
// result's text, held together on a private clipboard and read back. True when both came back
// unchanged; throws Problem(failedResult) when not, Problem(invalidTest) when no figure renders.
bool verifySyntheticPair(const QString& text, const std::optional<QString>& outputLanguage);
}
