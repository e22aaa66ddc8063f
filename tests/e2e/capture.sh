#!/usr/bin/env bash
# The capture end to end, as a person does it: the tray application running on a desktop with a
# window manager, a tray and an accessibility bus, the stand-in cloud service, a focused editor and
# speech from a WAV file; left Alt held, a box dragged, Alt released. The figure and then the
# labelled cloud text must arrive in the editor, with the history line and the log line written.
# Then the variants: figure 2 on a new paragraph, Escape while holding, Shift held past the wait,
# a blank answer from the stand-in, and the service out of reach.
source "$(dirname "$0")/lib/capture_scene.sh"
capture_scene capture streaming-only  # this scenario is about the streaming path
start_app

focus_window "$EDITOR_WIN" "the editor"
# Words on screen for the mark to read.
xdotool type --delay 20 "SAVE BUTTON"
xdotool key Return
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
BOX_X=$((X + 1)) BOX_Y=$((Y - 16))

# One capture from the box's corner, speaking for $2 s (default 4), with pictures named after $1.
capture() { hold_capture --shots "$1" $BOX_X $BOX_Y 220 36 "${2:-4}"; }

capture first
wait_for "grep -q '^paste formats=image/png' '$EDITOR_LOG'" 10 || fail "no figure in the editor: $(cat "$EDITOR_LOG"; cat "$LOG")"
wait_for "grep -q '^content: .*\[image\] *图1 .' '$EDITOR_LOG'" 20 || fail "no labelled text in the editor: $(cat "$EDITOR_LOG"; tail -5 "$LOG")"
shot first-editor
wait_for "[ -s '$HISTORY' ]" 5 || fail "no history line"
grep -q '松手到出图 .* 秒, 到出字 .* 秒' "$LOG" || fail "no capture log line: $(cat "$LOG")"
first=$(tail -1 "$HISTORY")
grep -q '"image_and_text_sent":true' <<<"$first" || fail "figure and text were not both sent: $first"
grep -q '"asr":"cloud"' <<<"$first" || fail "the text did not come from the cloud stream: $first"
grep -q '"pasted":"\\n\\n图1\\n[^"]' <<<"$first" || fail "the pasted text is not the label and the cloud text: $first"
tail -1 "$HISTORY" | grep -q '"ocr":"[^"]*BUTTON' || fail "the mark's text was not read: $(tail -1 "$HISTORY" | grep -o "\"marks\".\{0,120\}")"
ls "$DUZIVO_SHOTS_DIR"/圈来讲\ *.png >/dev/null || fail "no figure file in the screenshot folder"
records() { wc -l <"$HISTORY"; }
pastes() { grep -c '^paste ' "$EDITOR_LOG"; }

# A second capture within 15 minutes in the same box: figure 2, on a new paragraph.
capture second 1.5
wait_for "[ \$(records) -ge 2 ]" 20 || fail "no second history line"
tail -1 "$HISTORY" | grep -q '"figure":2' || fail "the second capture is not figure 2: $(tail -1 "$HISTORY")"
tail -1 "$HISTORY" | grep -q '"pasted":"\\n\\n图2' || fail "figure 2 does not start a new paragraph: $(tail -1 "$HISTORY")"
wait_for "grep -q '^content: .*图1.*\[image\] *图2' '$EDITOR_LOG'" 10 || fail "figure 2 did not arrive: $(tail -3 "$EDITOR_LOG")"
shot second-editor

# Escape while holding: nothing is pasted or recorded. The next capture's record is the sign that
# the application has finished with this one, so the counts are compared after it.
before_records=$(records) before_pastes=$(pastes)
hold_capture --keep $BOX_X $BOX_Y 100 30
xdotool key Escape
wait_for "! overlay_shown" 5 || fail "Escape did not close the capture overlay"
xdotool keyup Alt_L
shot escape-after

# Shift still held after the release: nothing is pasted, image and text wait on the clipboard.
shift_logged() { [ "$(grep -c '没贴图: 修饰键 .*ms 还没松开' "$LOG")" -gt "$1" ]; }
shift_before=$(grep -c '没贴图: 修饰键 .*ms 还没松开' "$LOG" || true)
hold_capture --keep $BOX_X $BOX_Y 100 30 1.5
xdotool keydown shift
xdotool keyup Alt_L
wait_for "shift_logged $shift_before" 20 || fail "the held Shift was not logged: $(tail -3 "$LOG")"
shot shift-toast
xdotool keyup shift
wait_for "[ \$(records) -ge $((before_records + 1)) ]" 20 || fail "no record for the shift capture"
[ "$(records)" = "$((before_records + 1))" ] || fail "a cancelled capture left a record"
[ "$(pastes)" = "$before_pastes" ] || fail "something was pasted after Escape or while Shift was held"
"$BIN/paste_target" --clipboard | grep -q 'image/png.*text/plain\|text/plain.*image/png' \
    || fail "the clipboard lacks image and text: $("$BIN/paste_target" --clipboard)"
tail -1 "$HISTORY" | grep -q '"image_and_text_sent":false' || fail "the shift capture claims it was sent"

# The stand-in answers nothing usable: the figure label alone, and the blank-text message.
cloud_scenario blank-text
before_records=$(records)
capture blank 1.5
wait_for "[ \$(records) -gt $before_records ]" 20 || fail "no record for the blank capture"
tail -1 "$HISTORY" | grep -q '"pasted":"\\n\\n图[0-9]*"' || fail "a blank capture pasted more than its label: $(tail -1 "$HISTORY")"
tail -1 "$HISTORY" | grep -q '"fallback":"云端回空"' || fail "the blank capture has no fallback: $(tail -1 "$HISTORY")"
shot blank-toast
cloud_scenario normal

# The service out of reach: the application, started while the stand-in is down, knows it is offline
# and captures image only ("断网").
kill "$CLOUD_PID"
wait "$CLOUD_PID" 2>/dev/null || true
stop_app
start_app
focus_window "$EDITOR_WIN" "the editor"
before_records=$(records)
capture offline 1.5
wait_for "[ \$(records) -gt $before_records ]" 20 || fail "no record for the offline capture"
tail -1 "$HISTORY" | grep -q '"fallback":"断网"' || fail "the offline capture is not image only: $(tail -1 "$HISTORY")"
tail -1 "$HISTORY" | grep -q '"figure":' || fail "the offline capture has no figure"
shot offline-editor

grep '松手到出图' "$LOG"
echo "PASS capture"
