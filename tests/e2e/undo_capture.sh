#!/usr/bin/env bash
# One Ctrl+Z after a capture takes back the capture and nothing the user typed before it: in a
# plain-text editor that ignores the figure's paste (mousepad), in a chat page's textarea that puts
# the figure beside the box, and in an editable box that takes the figure into its text, where the
# app presses one more Ctrl+Z for the figure (Chromium).
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/app_window.sh"
source "$(dirname "$0")/lib/edit_learning.sh"
source "$(dirname "$0")/lib/chromium.sh"
TYPED="typed by hand"

extra_undos() { lines_with "一组撤: 补按" "$LOG"; }
# The images in the chat page's box itself.
page_held() { xdotool getwindowname "$TARGET_WIN" | sed -n 's/.* held=\([0-9]*\).*/\1/p'; }
# Line breaks as one: a browser's editable box shows a paragraph's break as more of them.
squeezed() { printf '%s' "$1" | tr -s '\n'; }

# Types a few words, captures into the box after them, and takes the capture back with one Ctrl+Z.
# $2: the extra Ctrl+Z the app presses for the figure, 1 only where the box's text took it.
undo_capture() {
    local name=$1 extra=$2 before pressed
    focus_window "$TARGET_WIN" "$name"
    xdotool type --delay 30 "$TYPED"
    box_holds "$TYPED" "$name: typing"
    before=$(records)
    eval "$(xdotool getwindowgeometry --shell "$TARGET_WIN")"
    hold_capture $((X + 60)) $((Y + 60)) 220 36 4
    wait_for "[ \$(records) -gt $before ]" 130 || fail "$name: no record: $(tail -5 "$LOG")"
    PASTED=$(last_pasted)
    [[ $PASTED == *图[0-9]* ]] || fail "$name: no figure label in '$PASTED' ($(tail -2 "$LOG"))"
    box_holds "$(squeezed "$TYPED$PASTED")" "$name: the capture"
    if [ "$extra" = 1 ]; then
        wait_for '[ "$(page_held)" = 1 ]' 10 || fail "$name: the figure is not in the box"
    fi
    shot "$name-captured"
    pressed=$(extra_undos)
    xdotool key --clearmodifiers ctrl+z
    box_holds "$TYPED" "$name: one Ctrl+Z"
    if [ "$extra" = 1 ]; then
        wait_for "[ \$(extra_undos) -gt $pressed ]" 10 || fail "$name: no Ctrl+Z for the figure: $(tail -3 "$LOG")"
        tail -1 <(grep "一组撤: 补按" "$LOG") | grep -q "补按 1 次" || fail "$name: $(grep "一组撤" "$LOG" | tail -1)"
        wait_for '[ "$(page_held)" = 0 ]' 10 || fail "$name: the figure stayed in the box"
    else
        # An extra Ctrl+Z would come within 0.7 s of the user's (0.15 s, and the modifiers up).
        sleep 1.5
        [ "$(extra_undos)" = "$pressed" ] || fail "$name: the app pressed Ctrl+Z for a figure the box never took"
    fi
    box_holds "$TYPED" "$name: after the undo"
    shot "$name-undone"
}

target_open() { editor_start mousepad mousepad mousepad --disable-server; }
target_text() { editor_text | tr -s '\n'; }
learning_scene
undo_capture mousepad 0

target_text() { page_text | tr -s '\n'; }
chromium_open "file://$PAGES/chat.html?box=editable"
undo_capture editable 1
# The same browser window, the page with a textarea.
xdotool key --clearmodifiers ctrl+l
xdotool type --delay 20 "file://$PAGES/chat.html?box=textarea"
xdotool key Return
wait_for "xdotool getwindowname '$TARGET_WIN' | grep -q '^chat sent=0 images=0 box= held=0'" 30 || fail "the textarea page did not load"
undo_capture textarea 0
echo "undo after a capture passed"
