#!/usr/bin/env bash
# A capture with a clipboard manager running (CopyQ, started in the session as a user starts it): the
# manager reads every item we put on the clipboard and may own it afterwards, yet figure and text both
# arrive in the focused editor, and the capture is recorded as sent.
source "$(dirname "$0")/lib/capture_scene.sh"
command -v copyq >/dev/null || fail "copyq is not installed (scripts/install-deps.sh)"
capture_scene clipboard-manager
# A short word: its text comes back within a second, while the figure's paste still counts as in flight.
speech_wav "blue"
shot() { import -window root "$SHOTS/clipboard-manager-$1.png"; }

copyq >"$E2E_TMP/copyq.log" 2>&1 &
E2E_PIDS+=($!)
wait_for "copyq count" 20 || fail "CopyQ did not start: $(tail -3 "$E2E_TMP/copyq.log")"
# It keeps what is copied once its clipboard monitor runs: a copy of another program's shows up in its list.
wait_for "'$BIN/paste_target' --copy 'copied before' && copyq read 0 | grep -qx 'copied before'" 20 \
    || fail "CopyQ does not watch the clipboard: $(tail -3 "$E2E_TMP/copyq.log")"
start_app

focus_window "$EDITOR_WIN" "the editor"
xdotool type --delay 20 "SAVE BUTTON"
xdotool key Return
editor_focus
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
records() { [ -s "$HISTORY" ] && wc -l <"$HISTORY" || echo 0; }
# One capture; the figure and its text (the figure's label first) must arrive.
capture() {
    local n=$1
    hold_capture --shots "held-$n" $((X + 1)) $((Y - 16)) 220 36
    wait_for "[ \$(lines_with '^paste formats=image/png' '$EDITOR_LOG') -ge $n ]" 10 \
        || fail "capture $n: no figure in the editor: $(tail -3 "$EDITOR_LOG"; tail -3 "$LOG")"
    wait_for "[ \$(records) -ge $n ]" 20 || fail "capture $n: no history line: $(tail -3 "$LOG")"
    shot "after-$n"
    ! grep -q '没贴字' "$LOG" || fail "capture $n: the text was held back: $(grep 没贴字 "$LOG")"
    grep -q "^content: .*\[image\] *图$n" "$EDITOR_LOG" || fail "capture $n: the text did not arrive: $(tail -2 "$EDITOR_LOG")"
}
# With the service: each time the manager files the figure while the text is on its way.
for n in 1 2; do
    capture $n
    tail -1 "$HISTORY" | grep -q '"image_and_text_sent":true' || fail "capture $n: not recorded as sent: $(tail -1 "$HISTORY")"
    grep -q "^content: .*\[image\] *图$n ." "$EDITOR_LOG" || fail "capture $n: no words after the label: $(tail -2 "$EDITOR_LOG")"
done
# Offline, the label follows the figure within a fraction of a second: right while the manager
# files the figure.
kill "$CLOUD_PID"
wait "$CLOUD_PID" 2>/dev/null || true
stop_app
start_app
focus_window "$EDITOR_WIN" "the editor"
editor_focus
for n in 3 4 5; do capture $n; done
# The manager kept our items, the figure among them.
wait_for "copyq read 0 | grep -q 图5" 5 || fail "CopyQ did not keep the text: $(copyq read 0)"
copyq read '?' 1 | grep -q '^image/png' || fail "CopyQ did not keep the figure: $(copyq read '?' 1)"
echo "PASS clipboard_manager"
