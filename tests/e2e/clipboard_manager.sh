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
hold_capture --shots held $((X + 1)) $((Y - 16)) 220 36
wait_for "grep -q '^paste formats=image/png' '$EDITOR_LOG'" 10 || fail "no figure in the editor: $(cat "$EDITOR_LOG"; tail -5 "$LOG")"
wait_for "[ -s '$HISTORY' ]" 20 || fail "no history line: $(tail -5 "$LOG")"
shot after
grep -q '^content: .*\[image\] *图1 .' "$EDITOR_LOG" || fail "the text did not arrive: $(tail -3 "$EDITOR_LOG"; tail -3 "$LOG")"
grep -q '"image_and_text_sent":true' "$HISTORY" || fail "not recorded as sent: $(tail -1 "$HISTORY")"
grep -q '没贴字' "$LOG" && fail "the text was held back: $(grep 没贴字 "$LOG")"
# The manager kept our items, the figure among them.
wait_for "copyq read 0 | grep -q 图1" 5 || fail "CopyQ did not keep the text: $(copyq read 0)"
copyq read '?' 1 | grep -q '^image/png' || fail "CopyQ did not keep the figure: $(copyq read '?' 1)"
echo "PASS clipboard_manager"
