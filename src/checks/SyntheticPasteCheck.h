#pragma once
#include "app/Mode.h"

// The synthetic paste checks, for an outside driver that arranges a target window, presses keys and
// then creates the trigger file:
//   --synthetic-paste-flow-check  holds image and text as the re-paste bundle; at the trigger, the
//                                 user's-Ctrl+V re-paste runs ("TEST: fallback invoked").
//   --synthetic-delivery-check    at the trigger, the two delivery steps of a capture run: the image
//                                 into the focused input, then the text after it or the clipboard.
// Both start a paste tap of their own first (exit 3 without one), print "READY: synthetic paste
// flow", and keep running after their result line: the clipboard owner must outlive the paste.
namespace SyntheticPasteCheck {
inline const QString text = QStringLiteral("SYNTHETIC TEST 123");
int run(const Mode::Call& call);
}
