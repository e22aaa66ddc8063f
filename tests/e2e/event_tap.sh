#!/usr/bin/env bash
# Platform parts against a real X server and session bus: the X11 event tap (raw key and button
# events, grabs, swallow and replay), the clipboard, and the accessibility bus.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
desktop_start
VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=offscreen timeout 120 "$BIN/test_platform" --gtest_filter='X11EventTapLive.*' \
    || fail "live X11 tap tests failed"
# The clipboard notes what another program fetches: the text of a paste waits for the image on it.
VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=xcb timeout 120 "$BIN/test_platform" --gtest_filter='QtPasteboardLive.*' \
    | tee /dev/stderr | grep -q '^\[  PASSED  \] 1 test' || fail "live clipboard test failed or skipped"
# An application that joins the accessibility bus late is still found with the focus.
VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=offscreen timeout 120 "$BIN/test_platform" --gtest_filter='AtspiAccessibilityLive.*' \
    | tee /dev/stderr | grep -q '^\[  PASSED  \] 1 test' || fail "live accessibility test failed or skipped"
