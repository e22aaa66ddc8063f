#!/usr/bin/env bash
# A capture held on left Alt into a Qt editor with a menu bar (FeatherPad): figure and text arrive and
# the keys typed next still reach the text, not the menu. A short Alt tap, which never begins a
# capture, still opens the editor's menu as before.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/key_relay.sh"
command -v featherpad >/dev/null || fail "featherpad is not installed (scripts/install-deps.sh)"
desktop_start --tray
app_home
shot() { import -window root "$SHOTS/alt-menu-$1.png"; }
cloud_start
cloud_sign_in
speech_wav "make this blue"

# The editor, on a file of its own so that Ctrl+S writes it back without a dialog.
NOTE="$E2E_TMP/note.txt"
printf 'start\n' >"$NOTE"
featherpad_note() { featherpad --standalone "$NOTE" >"$E2E_TMP/featherpad.log" 2>&1; }
open_window featherpad featherpad featherpad_note
EDITOR_WIN=$OPEN_WIN
EDITOR_PID=$(e2e_own_pids featherpad)

app_prefs
start_app

focus_end() {
    focus_window "$EDITOR_WIN" "the editor"
    xdotool key --clearmodifiers ctrl+End
}
menu_has_keyboard() {
    local role
    role=$("$BIN/atspi_ui" "$EDITOR_PID" focused) && [ "$role" != text ]
}
# A busy machine delays each key: the editor holds it until the accessibility registry has seen it.
saved() {
    xdotool key --clearmodifiers ctrl+s
    wait_for "grep -q '$1' '$NOTE'" 15
}

# A capture: hold left Alt past the arming time, drag a box, release.
focus_end
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
hold_capture $((X + 60)) $((Y + 120)) 200 40 2
# The line is written once figure and text are pasted: after the figure, the app waits up to 15 s for
# the stand-in's text, whose recognition takes a good part of that on a busy machine.
wait_for "grep -q '松手到出图' '$LOG'" 60 || fail "the capture did not deliver: $(tail -5 "$LOG")"
shot after-capture
# The next keys go to the text: no menu holds the keyboard.
xdotool type --delay 30 "zqx"
saved zqx || { shot menu-open; fail "typed keys did not reach the text after the capture: $(cat "$NOTE")"; }
grep -q '图1' "$NOTE" || fail "the capture's text was not pasted: $(cat "$NOTE")"
shot typed

# A short tap of Alt still opens the menu: the menu bar takes the keyboard and the next key goes to
# it, not the text. The trigger only watches the Alt, which reaches the editor as typed.
focus_end
relayed_tap Alt_L 65513
# A tap held past the arming time is a capture, whose Alt the app masks.
wait_for menu_has_keyboard 15 \
    || { shot tapped; fail "a short Alt tap (down $TAP_MS ms) no longer opens the menu: the text keeps the keyboard"; }
shot tapped
xdotool type --delay 30 "kkk"
xdotool key Escape
xdotool type --delay 30 "yyw"
saved yyw || fail "the editor did not save: $(cat "$NOTE")"
grep -q 'kkk' "$NOTE" && fail "a short Alt tap no longer opens the menu: $(cat "$NOTE")"
echo "alt menu scenarios passed"
