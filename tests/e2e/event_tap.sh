#!/usr/bin/env bash
# The X11 event tap against a real X server: raw key and button events, grabs, swallow and replay.
source "$(dirname "$0")/lib/desktop.sh"
desktop_start
VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=offscreen timeout 120 "$BIN/test_platform" --gtest_filter='X11EventTapLive.*' \
    || fail "live X11 tap tests failed"
# The clipboard notes what another program fetches: the text of a paste waits for the image on it.
VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=xcb timeout 120 "$BIN/test_platform" --gtest_filter='QtPasteboardLive.*' \
    | tee /dev/stderr | grep -q '^\[  PASSED  \] 1 test' || fail "live clipboard test failed or skipped"
