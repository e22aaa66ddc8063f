#!/usr/bin/env bash
# The trigger keys on a real X server: hold, tap, click and Escape on left Alt, the recorded
# combination swallowed from the focused window, and the recorder.
source "$(dirname "$0")/lib/desktop.sh"
desktop_start
live_tests test_capture 'HoldKeyLive.*' 3 VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=offscreen
