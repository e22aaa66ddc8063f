#!/usr/bin/env bash
# Platform parts against a real X server and session bus: the X11 event tap (raw key and button
# events, grabs, swallow and replay), the screen grab, the clipboard, and the accessibility bus.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
desktop_start
live_tests test_platform 'X11EventTapLive.*' 3 VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=offscreen
# The screen grab through shared memory: the same pixels as through the socket, a held frame kept; a
# worker's grab fails once its server is gone, and the process lives on.
live_tests test_platform 'X11ScreenGrabLive.*' 4 VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=xcb
# The clipboard notes what another program fetches: the text of a paste waits for the image on it.
live_tests test_platform 'QtPasteboardLive.*' 2 VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=xcb
# An application that joins the accessibility bus late is still found with the focus; Chromium's page is
# published once looked into, and its rich box reads whole; the bus's connections to applications are
# served on its own thread, never the GUI thread's.
live_tests test_platform 'AtspiAccessibilityLive.*' 3 VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=offscreen
