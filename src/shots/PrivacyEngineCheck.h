#pragma once
#include <QImage>

#include <memory>

class PrivacyScanCancellation;

// The masking engine's proof on this machine: a 5120 x 2880 image carrying 35 copies of one synthetic
// address must come back with every copy covered.
namespace PrivacyEngineCheck {
inline constexpr double deadline = 90;  // seconds
inline constexpr int copies = 35;
// 29 characters under a top-level domain reserved for testing.
inline constexpr const char* address = "privacy.check.proof@vorn.test";

// The image, drawn in a shipped typeface so no machine's fonts change it; null when it cannot be made.
QImage image();
// Synchronous and slow; runs as a scan. True when more than 34 boxes were painted and the token was
// never cancelled.
bool run(const std::shared_ptr<PrivacyScanCancellation>& cancellation);
}
