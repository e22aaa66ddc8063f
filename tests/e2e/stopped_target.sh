#!/usr/bin/env bash
# A paste target that stops answering around a capture's release: mousepad (a GTK editor) is stopped
# (SIGSTOP) while the key is held and goes on (SIGCONT) later, so the app's paste keystrokes wait in
# its queue and it takes them whenever it gets to them. The figure's label and the text arrive there
# exactly once, read at the target (the file it saves, and a picture of it), and the app's GUI thread
# answers _NET_WM_PING throughout (lib/gui_probe.sh). Two timings:
#   soon: mousepad goes on the moment the figure's keystroke reached the X server, within the time
#         the app waits for it to take that keystroke: the text follows as usual;
#   late: mousepad goes on only after the capture has ended: the app did not send the text's
#         keystroke, left figure and text on the clipboard as one item and said so, and the history
#         does not say sent; mousepad's late keystroke then pastes them, once.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/gui_probe.sh"
source "$(dirname "$0")/lib/saved_target.sh"
capture_scene stopped-target streaming-only
mousepad_open
start_app
mousepad_focused
eval "$(xdotool getwindowgeometry --shell "$TARGET_WIN")"
records() { if [ -f "$HISTORY" ]; then grep -c . "$HISTORY"; else echo 0; fi; }
stopped_capture() {
    local name=$1 when=$2 words=$3 before seen
    told=no
    speech_wav "$words"
    before=$(records)
    hold_capture --keep $((X + 40)) $((Y + 90)) 220 36 2.5
    # Timed from the stop on, beside the idle test editor.
    gui_probe_start "$APP_PID" "$EDITOR_PID"
    kill -STOP "$TARGET_PID"
    if [ "$when" = soon ]; then
        "$BIN/xprobe" keyseen v 30000 >"$E2E_TMP/$name-seen" &
        seen=$!
        wait_for "grep -q watching '$E2E_TMP/$name-seen'" 5 || fail "$name: the key probe did not start"
    fi
    xdotool keyup Alt_L
    if [ "$when" = soon ]; then
        wait "$seen"
        grep -q '^seen' "$E2E_TMP/$name-seen" || fail "$name: no paste keystroke reached the X server"
        kill -CONT "$TARGET_PID"
    fi
    wait_for "[ \$(records) -gt $before ]" 40 || fail "$name: no history line: $(tail -3 "$LOG")"
    line=$(tail -1 "$HISTORY")
    told=no
    if [ "$when" = late ]; then
        toast_shown && told=yes  # checked below, after what reached mousepad
        kill -CONT "$TARGET_PID"
    fi
    exactly_once "$name" "$line"
    gui_probe_check "$name: a capture into a stopped target"
    xdotool key Return
}

# A program that copied something and then hung (stopped) while it owns the clipboard: taking the
# clipboard over from it waits for nobody.
"$BIN/paste_target" --copy "copied before" >"$E2E_TMP/owner.out" 2>&1 &
OWNER_PID=$!
E2E_PIDS+=($OWNER_PID)
wait_for "grep -q copied '$E2E_TMP/owner.out'" 10 || fail "the other program did not copy"
kill -STOP "$OWNER_PID"

stopped_capture soon soon "please paint this title green"
grep -q '"image_and_text_sent":true' <<<"$line" || fail "soon: the history does not say sent: $line"

stopped_capture late late "make the footer smaller"
[ "$told" = yes ] || fail "late: the app did not say the text waits on the clipboard"
grep -q '"image_and_text_sent":false' <<<"$line" || fail "late: the history says sent: $line"
grep -q '没贴字: 上次贴的按键目标还没接' "$LOG" || fail "late: the log does not say why the text was left on the clipboard: $(tail -3 "$LOG")"
kill -0 "$APP_PID" || fail "the app ended"
echo "PASS stopped_target"
