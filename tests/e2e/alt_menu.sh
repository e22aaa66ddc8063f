#!/usr/bin/env bash
# A capture held on left Alt into a Qt editor with a menu bar (FeatherPad): figure and text arrive and
# the keys typed next still reach the text, not the menu. A short Alt tap, which never begins a
# capture, still opens the editor's menu as before.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
command -v featherpad >/dev/null || fail "featherpad is not installed (scripts/install-deps.sh)"
desktop_start --tray
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
shot() { import -window root "$SHOTS/alt-menu-$1.png"; }

export TMPDIR=/tmp
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
export DUZIVO_SHOTS_DIR="$E2E_TMP/figures" DUZIVO_LANG=zh-Hans
LOG="$XDG_STATE_HOME/Dovrin/point.log"

cloud_start
cloud_sign_in
WAV="$E2E_TMP/speech.wav"
espeak-ng -v en -s 150 -w "$WAV" "make this blue" || fail "espeak-ng failed"
export VORNTIDE_AUDIO_WAV="$WAV"

# The editor, on a file of its own so that Ctrl+S writes it back without a dialog.
NOTE="$E2E_TMP/note.txt"
printf 'start\n' >"$NOTE"
featherpad --standalone "$NOTE" >"$E2E_TMP/featherpad.log" 2>&1 &
E2E_PIDS+=($!)
wait_for "xdotool search --classname '^featherpad$'" 15 || fail "featherpad did not appear"
sleep 0.5
EDITOR_WIN=$(xdotool search --onlyvisible --classname '^featherpad$' | tail -1)

mkdir -p "$XDG_CONFIG_HOME/Dovrin"
echo '{"onboarded":true,"flowDone":true}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"
"$BIN/vorntide" --quiet >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
APP_PID=$!
E2E_PIDS+=($APP_PID)
wait_for "[ -s '$LOG' ] || grep -q . '$E2E_TMP/app.err'" 10 || true
kill -0 $APP_PID 2>/dev/null || fail "vorntide exited: $(cat "$E2E_TMP/app.err")"

focus_end() {
    xdotool windowactivate --sync "$EDITOR_WIN"
    sleep 0.3
    xdotool key --clearmodifiers ctrl+End
}
saved() {
    xdotool key --clearmodifiers ctrl+s
    wait_for "grep -q '$1' '$NOTE'" 5
}

# A capture: hold left Alt past the arming time, drag a box, release.
focus_end
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
xdotool mousemove $((X + 60)) $((Y + 120))
xdotool keydown Alt_L
wait_for "grep -q '' '$LOG' && [ \$(xdotool search --onlyvisible --classname vorntide 2>/dev/null | wc -l) -gt 0 ]" 5 || true
sleep 0.6
xdotool mousedown 1
xdotool mousemove_relative --sync 200 40
xdotool mouseup 1
sleep 2
xdotool keyup Alt_L
wait_for "grep -q '松手到出图' '$LOG'" 20 || fail "the capture did not deliver: $(tail -5 "$LOG")"
sleep 1
shot after-capture
# The next keys go to the text: no menu holds the keyboard.
xdotool type --delay 30 "zqx"
saved zqx || { shot menu-open; fail "typed keys did not reach the text after the capture: $(cat "$NOTE")"; }
grep -q '图1' "$NOTE" || fail "the capture's text was not pasted: $(cat "$NOTE")"
shot typed

# A short tap of Alt still opens the menu: the next key goes to it, not the text.
focus_end
xdotool key Alt_L
sleep 0.3
shot tapped
xdotool type --delay 30 "kkk"
xdotool key Escape
sleep 0.2
xdotool type --delay 30 "yyw"
saved yyw || fail "the editor did not save: $(cat "$NOTE")"
grep -q 'kkk' "$NOTE" && fail "a short Alt tap no longer opens the menu: $(cat "$NOTE")"
echo "alt menu scenarios passed"
