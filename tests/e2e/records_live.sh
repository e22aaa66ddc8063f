#!/usr/bin/env bash
# A capture made while the records page shows appears on it within a second: the main window open on
# 记录 over an empty history, a real capture (left Alt held, a box dragged, speech from a WAV file) into
# the test editor, and the time from the history line being written to the page listing it.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
source "$(dirname "$0")/lib/editor.sh"
E2E_SCREEN=2560x1700x24 desktop_start

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 DUZIVO_LANG=zh-Hans QT_SCALE_FACTOR=2 TMPDIR=/tmp
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
export DUZIVO_SHOTS_DIR="$E2E_TMP/figures"
HISTORY="$XDG_DATA_HOME/Dovrin/history/history.jsonl"
cloud_start
cloud_sign_in
WAV="$E2E_TMP/speech.wav"
espeak-ng -v en -s 150 -w "$WAV" "please make this button blue" || fail "espeak-ng failed"
export VORNTIDE_AUDIO_WAV="$WAV"
mkdir -p "$XDG_CONFIG_HOME/Dovrin"
echo '{"onboarded":true,"flowDone":true,"pointKeys":"leftOption"}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"

"$BIN/vorntide" --quiet >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
APP=$!
E2E_PIDS+=($APP)
wait_for "ls '$XDG_RUNTIME_DIR'/dovrin/vorntide-*.sock" 20 || fail "the app did not start: $(cat "$E2E_TMP/app.err")"
timeout 20 "$BIN/vorntide" || fail "the second launch did not exit 0"
names() { "$BIN/atspi_ui" "$APP" names 2>/dev/null || true; }
wait_for "names | grep -qF 记录" 10 || fail "no main window"
"$BIN/atspi_ui" "$APP" press 记录 'check box' || fail "cannot open the records page"
wait_for "names | grep -qF 还没有记录" 10 || fail "the records page does not show its empty state"

# The capture goes into the test editor, beside the window.
editor_open live
xdotool windowmove "$EDITOR_WIN" 40 1300
xdotool windowactivate --sync "$EDITOR_WIN"
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
xdotool mousemove $((X + 20)) $((Y + 20)) keydown Alt_L
sleep 1.0
xdotool mousedown 1 mousemove_relative --sync 200 40
sleep 0.2
xdotool mouseup 1
sleep 3
xdotool keyup Alt_L

wait_for "[ -s '$HISTORY' ]" 30 || fail "the capture wrote no history line: $(tail -3 "$XDG_STATE_HOME/Dovrin/point.log")"
written=$(date +%s%N)
wait_for "names | grep -qF '1 条记录'" 5 || fail "the new record never appeared on the page"
shown=$(date +%s%N)
ms=$(((shown - written) / 1000000))
echo "the record appeared ${ms} ms after its line was written"
[ "$ms" -lt 1000 ] || fail "the record took ${ms} ms to appear"
import -window root "${VORNTIDE_E2E_SHOTS:-$E2E_TMP}/records-live.png"
echo "PASS records_live"
