#!/usr/bin/env bash
# The recovery sheet with every kind of row at once: a result the service finished but the app died
# before saving (restored, "复制"), an operation the service failed ("本次处理未成功。") and one it is
# still working on ("结果仍在处理中，可稍后刷新。"), which a refresh brings back once it is done; then
# a copy. Screenshots in $VORNTIDE_E2E_SHOTS (sheet-rows.png, sheet-refreshed.png, sheet-copied.png).
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
source "$(dirname "$0")/lib/editor.sh"
source "$(dirname "$0")/lib/durable_app.sh"
desktop_start --tray
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
shot() { import -window root "$SHOTS/$1.png"; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TMPDIR=/tmp
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
export DUZIVO_SHOTS_DIR="$E2E_TMP/figures" DUZIVO_LANG=zh-Hans
export DADIDU_DADUZED_ODO="$XDG_DATA_HOME/Dovrin"
HISTORY="$DADIDU_DADUZED_ODO/history/history.jsonl"
LOG="$DADIDU_DADUZED_ODO/point.log"

# Long enough for the app to restart and open the sheet while the service still works.
cloud_start normal --state-dir "$E2E_TMP/cloud-state" --slow-result-seconds 40
cloud_sign_in
WAV="$E2E_TMP/speech.wav"
espeak-ng -v en -s 150 -w "$WAV" "please make this button blue" || fail "espeak-ng failed"
export VORNTIDE_AUDIO_WAV="$WAV"
editor_open sheet
mkdir -p "$XDG_CONFIG_HOME/Dovrin"
echo '{"onboarded":true,"flowDone":true}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"

finished() { grep -c '"credit_finished"' "$CLOUD_LOG" || true; }
# One capture that kills the app at $1; waits until it is gone.
killed_capture() {
    start_app VORNTIDE_KILL_AT=$1
    capture
    wait_for "! kill -0 $APP_PID 2>/dev/null" 40 || fail "$1: the app did not stop itself: $(tail -3 "$LOG")"
}
count() { "$BIN/a11y_press" --count "$SHEET" "$1"; }

# Restored: the service finished, the app died holding the unsaved claim reply.
killed_capture claimReply
# Failed: the app died as the recording ended and the service then failed the operation.
cloud_scenario operation-fails
before=$(finished)
killed_capture freezeOutputLanguage
wait_for "[ \$(finished) -gt $before ]" 30 || fail "the stand-in did not finish the failing operation"
grep '"credit_finished"' "$CLOUD_LOG" | tail -1 | grep -q '"state":"failed"' || fail "the operation did not fail"
# Pending: the service takes 40 s over the last one.
cloud_scenario slow-result
killed_capture freezeOutputLanguage
start_app
open_sheet
shot sheet-rows
[ "$(count 本次处理未成功。)" = 1 ] || fail "no failed row: $("$BIN/a11y_press" --list "$SHEET")"
[ "$(count 结果仍在处理中，可稍后刷新。)" = 1 ] && [ "$(count 复制)" = 1 ] || fail "rows: $("$BIN/a11y_press" --list "$SHEET")"

# Once the service is done, a refresh restores the pending one.
for try in $(seq 30); do
    [ "$(count 复制)" = 2 ] && break
    "$BIN/a11y_press" "$SHEET" "刷新" 5 || true
    sleep 1.5
done
[ "$(count 复制)" = 2 ] || fail "the pending row never came back: $("$BIN/a11y_press" --list "$SHEET")"
shot sheet-refreshed
lines=$(grep -c . "$HISTORY" 2>/dev/null || echo 0)
"$BIN/a11y_press" "$SHEET" "复制" 5 || fail "the copy button did not press"
wait_for "[ \$(grep -c . '$HISTORY') -gt $lines ]" 10 || fail "no history line after the copy"
[ -n "$(xclip -o -selection clipboard 2>/dev/null)" ] || fail "nothing on the clipboard"
shot sheet-copied
"$BIN/a11y_press" "$SHEET" "完成" 5 || true
stop_app
echo "PASS recovery sheet"
