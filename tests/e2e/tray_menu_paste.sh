#!/usr/bin/env bash
# Our own tray menu opened while a capture's text is on its way: the menu holds the keyboard, so the
# text waits until the menu has closed and then arrives in the editor, recorded as sent. A menu left
# open past the wait leaves image and text on the clipboard, says so, and records nothing as sent.
source "$(dirname "$0")/lib/capture_scene.sh"
capture_scene tray-menu
shot() { import -window root "$SHOTS/tray-menu-$1.png"; }
tree() { xwininfo -root -tree 2>/dev/null || true; }
start_app
wait_for docked 20 || fail "no tray icon"
icon_line=$(grep -A6 '"panel": ("panel" "trayer")' <<<"$(tree)" | grep '"vorntide"' | head -1)
read -r IW IH IX IY < <(sed -E 's/.* ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4/' <<<"$icon_line")
[ -n "${IY:-}" ] || fail "icon geometry: $icon_line"
# Our menu: a shown window of the app that no window manager frames, wider than the icon.
menu_open() {
    local w info
    for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        grep -q 'Override Redirect State: yes' <<<"$info" && [ "$(awk '/Width:/ { print $2 }' <<<"$info")" -gt 100 ] && return 0
    done
    return 1
}
open_menu() {
    xdotool mousemove $((IX + IW / 2)) $((IY + IH / 2)) click 3
    wait_for menu_open 5 || fail "the tray menu did not open"
}
records() { [ -s "$HISTORY" ] && wc -l <"$HISTORY" || echo 0; }
figures() { lines_with '^paste formats=image/png' "$EDITOR_LOG"; }

focus_window "$EDITOR_WIN" "the editor"
xdotool type --delay 20 "SAVE BUTTON"
xdotool key Return
editor_focus
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"

# 1. The menu opened once the figure is in, closed again a moment later.
hold_capture $((X + 1)) $((Y - 16)) 220 36 2
wait_for "[ \$(figures) -ge 1 ]" 10 || fail "no figure in the editor: $(tail -3 "$LOG")"
open_menu
shot menu-open
# The app says it waits for the menu, or (as it used to) sends the text into it and records the capture.
wait_for "grep -q 等本程序菜单关上 '$LOG' || [ \$(records) -ge 1 ]" 20 || fail "the text neither waited nor went: $(tail -3 "$LOG")"
xdotool key Escape
wait_for "! menu_open" 5 || fail "Escape did not close the menu"
wait_for "[ \$(records) -ge 1 ]" 20 || fail "no record after the menu closed: $(tail -3 "$LOG")"
shot after-menu
grep -q '^content: .*\[image\] *图1 .' "$EDITOR_LOG" || fail "the text did not reach the editor: $(tail -2 "$EDITOR_LOG"); $(tail -3 "$LOG")"
tail -1 "$HISTORY" | grep -q '"image_and_text_sent":true' || fail "not recorded as sent: $(tail -1 "$HISTORY")"

# 2. The menu left open: once the wait is over, image and text wait on the clipboard, the user is told,
#    and the record says they were not sent.
hold_capture $((X + 1)) $((Y - 16)) 220 36 2
wait_for "[ \$(figures) -ge 2 ]" 10 || fail "no second figure in the editor: $(tail -3 "$LOG")"
open_menu
wait_for "[ \$(records) -ge 2 ]" 40 || fail "no record while the menu stayed open: $(tail -3 "$LOG")"
wait_for toast_shown 5 || fail "the user was not told"
shot menu-left-open
xdotool key Escape
tail -1 "$HISTORY" | grep -q '"image_and_text_sent":false' || fail "recorded as sent: $(tail -1 "$HISTORY")"
grep -q '没贴字: 本程序菜单一直开着' "$LOG" || fail "no log line: $(tail -3 "$LOG")"
"$BIN/paste_target" --clipboard | grep -q 'image/png.*text/plain\|text/plain.*image/png' \
    || fail "the clipboard lacks image and text: $("$BIN/paste_target" --clipboard)"
[ "$(grep -c '图2' "$EDITOR_LOG" || true)" = 0 ] || fail "the second text went somewhere: $(tail -2 "$EDITOR_LOG")"
echo "PASS tray_menu_paste"
