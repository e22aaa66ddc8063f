#pragma once
#include <qcoro/qcorotask.h>

// --isolated-privacy-preparation-check: the masking warm-up and the export gate's readiness from the
// first use of the masking option to switching it off again, in an isolated, empty home (the caller
// has checked it). Prints one JSON line at the end; every earlier failure exits silently with its own
// status (3 to 10); 0 when the run ends with masking disabled.
namespace PrivacyPreparationCheck {
QCoro::Task<int> run();
}
