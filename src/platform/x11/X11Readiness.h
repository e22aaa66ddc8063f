#pragma once

// Extension questions about the display, each on a short-lived connection of its own so that any
// thread may ask. Nothing answers false when there is no display.
namespace X11Readiness {
bool xtest();
bool xinput2();  // version 2.0 or later
}
