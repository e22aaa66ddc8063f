#!/usr/bin/env bash
# The trigger keys on a real X server: hold, tap, click and Escape on left Alt, the recorded
# combination swallowed from the focused window, and the recorder.
source "$(dirname "$0")/lib/desktop.sh"
desktop_start
out="$E2E_TMP/gtest.log"
VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=offscreen timeout 120 "$BIN/test_capture" --gtest_filter='HoldKeyLive.*' >"$out" 2>&1 \
    || { cat "$out"; fail "live trigger-key tests failed"; }
# Every live test must have run: a skipped one would pass without touching the X server.
grep -q '^\[       OK \] HoldKeyLive\.' "$out" || { cat "$out"; fail "no live trigger-key test ran"; }
! grep -q '^\[  SKIPPED \]' "$out" || { cat "$out"; fail "a live trigger-key test was skipped"; }
