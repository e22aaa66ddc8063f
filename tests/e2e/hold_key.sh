#!/usr/bin/env bash
# The trigger keys on a real X server: hold, tap, click and Escape on left Alt, the recorded
# combination swallowed from the focused window, and the recorder.
source "$(dirname "$0")/lib/desktop.sh"
desktop_start
out="$E2E_TMP/gtest.log"
VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=offscreen timeout 120 "$BIN/test_capture" --gtest_filter='HoldKeyLive.*' >"$out" 2>&1 \
    || { cat "$out"; fail "live trigger-key tests failed"; }
grep -q '\[  PASSED  \] 3 tests' "$out" || { cat "$out"; fail "the live trigger-key tests did not all run"; }
