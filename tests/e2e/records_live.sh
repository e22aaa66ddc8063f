#!/usr/bin/env bash
# A capture made while the records page shows appears on it within a second: the main window open on
# 记录 over an empty history, a real capture (left Alt held, a box dragged, speech from a WAV file) into
# the test editor, and the time from the history line being written to the page listing it.
source "$(dirname "$0")/lib/capture_scene.sh"
E2E_SCREEN=2560x1700x24 desktop_start
app_home
export QT_SCALE_FACTOR=2
cloud_start
cloud_sign_in
speech_wav
app_prefs '"pointKeys":"leftOption"'
start_app
timeout 20 "$BIN/vorntide" || fail "the second launch did not exit 0"
names() { "$BIN/atspi_ui" "$APP_PID" names 2>/dev/null || true; }
wait_for "names | grep -qF 记录" 10 || fail "no main window"
"$BIN/atspi_ui" "$APP_PID" press 记录 'check box' || fail "cannot open the records page"
wait_for "names | grep -qF 还没有记录" 10 || fail "the records page does not show its empty state"

# The capture goes into the test editor, beside the window.
editor_open live
xdotool windowmove "$EDITOR_WIN" 40 1300
focus_window "$EDITOR_WIN" "the editor"
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
hold_capture $((X + 20)) $((Y + 20)) 200 40 3

wait_for "[ -s '$HISTORY' ]" 30 || fail "the capture wrote no history line: $(tail -3 "$XDG_STATE_HOME/Dovrin/point.log")"
written=$(date +%s%N)
wait_for "names | grep -qF '1 条记录'" 5 || fail "the new record never appeared on the page"
shown=$(date +%s%N)
ms=$(((shown - written) / 1000000))
echo "the record appeared ${ms} ms after its line was written"
[ "$ms" -lt 1000 ] || fail "the record took ${ms} ms to appear"
import -window root "${VORNTIDE_E2E_SHOTS:-$E2E_TMP}/records-live.png"
echo "PASS records_live"
