#!/usr/bin/env bash
# A person on a 1366 x 768 screen after a run on a 1920 x 1080 one: the main window opens wholly inside
# the screen although its saved frame reaches past the edge; the help window opens inside it too, and
# closes with Esc and with Ctrl+W typed on the keyboard. The settings' drop-downs are labelled by
# their rows for a screen reader.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
E2E_SCREEN=1366x768x24 desktop_start
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/pictures}
mkdir -p "$SHOTS"
shot() { import -window root "$SHOTS/fit-$1.png"; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 DUZIVO_LANG=en
source "$(dirname "$0")/lib/app_window.sh"
# The frame the window had on the larger screen: 401,180 at 1120 x 743 reaches 155 px below this one.
signed_in_app '{"flowDone": true, "onboarded": true, "DovrinMain": "401 180 1120 743"}'
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
# The window's frame, decorations included, lies inside the screen.
inside_screen() {
    local id=$1 x y w h
    read -r x y w h < <(xwininfo -id "$id" -frame 2>/dev/null | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /^ *Width/ {w=$NF} /^ *Height/ {h=$NF}
        END {print x, y, w, h}')
    echo "window $id at $x,$y ${w}x$h"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1366 ] && [ $((y + h)) -le 768 ]
}

open_main_window
! grep -q "钩子没接上" "$ACCOUNT/point.log" || fail "a hook is not wired: $(grep 钩子没接上 "$ACCOUNT/point.log")"
wait_for "inside_screen $MAIN >/dev/null" 10 || fail "the main window reaches past the screen: $(inside_screen "$MAIN")"
inside_screen "$MAIN"
shot main

# The settings page: the drop-downs are labelled by their rows; its help button opens the help window.
wait_for 'shows Settings' 10 || fail "no Settings tab: $(names | cut -f2 | head -40 | tr '\n' '|')"
press Settings
wait_shows "Keep images"
for row in "Keep images" "Appearance" "Interface language"; do
    labelled=$(UI labelled "$row") || fail "nothing is labelled \"$row\" for a screen reader"
    grep -q '^combo box' <<<"$labelled" || fail "\"$row\" labels no drop-down: $labelled"
    echo "\"$row\" labels: $labelled"
done
for round in Escape ctrl+w; do
    press "Open help…"
    wait_for '[ -n "$(window_named "Help & Feedback")" ]' 10 || fail "no help window ($round): $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
    HELP=$(window_named "Help & Feedback")
    inside_screen "$HELP" || fail "the help window reaches past the screen"
    wait_for "focused $HELP" 10 || xdotool windowactivate --sync "$HELP"
    wait_for "focused $HELP" 10 || fail "the help window never took the focus"
    [ "$round" = Escape ] && shot help
    xdotool key --clearmodifiers "$round"
    wait_for '[ -z "$(window_named "Help & Feedback")" ]' 5 || fail "$round did not close the help window"
    echo "$round closed the help window"
done
echo "PASS windows_fit"
