#pragma once
#include <QString>

// What this desktop offers that capture needs, each answer measured and never assumed. A probe may wait
// on a bus or the display for a moment, so callers run them on a worker thread; none prompts the user.
namespace Readiness {
// The accessibility bus answers and the display takes synthetic input (XTest).
bool accessibility();
// Asks the session bus to switch the desktop's accessibility on (org.a11y.Status.IsEnabled), so that
// toolkits waiting for an assistive technology publish their trees. Waits at most a second.
void enableAccessibility();
// The folder exists and its entries can be listed.
bool canList(const QString& folder);
// Whether a session of this kind lets us grab the screen: Wayland does not.
bool x11Session(const QString& waylandDisplay, const QString& sessionType);
bool x11Session();  // from WAYLAND_DISPLAY and XDG_SESSION_TYPE
// XInput2 2.0 or later on the display.
bool xinput2();
// A microphone: the sound server's default input (SoundServer; the first call waits for the server's
// first answer, at most two seconds), or a readable VORNTIDE_AUDIO_WAV.
bool microphone();
// The same as last seen, at once: for the GUI thread. The first call starts following the server.
bool microphoneSeen();
}
