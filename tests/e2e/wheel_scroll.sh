#!/usr/bin/env bash
# A person scrolls the settings page with the mouse wheel while the pointer rests on each drop-down in
# turn: the page scrolls under the pointer, no drop-down changes and prefs.json stays byte for byte as
# it was. A drop-down the person has clicked takes the wheel, and its new choice is stored.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
E2E_SCREEN=1366x768x24 desktop_start
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/pictures}
mkdir -p "$SHOTS"
shot() { import -window root "$SHOTS/wheel-$1.png"; }

unset DUZIVO_LANG
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
source "$(dirname "$0")/lib/app_window.sh"
# Each drop-down stands on a middle choice, so a turn either way would change it.
signed_in_app '{"flowDone": true, "onboarded": true, "lang": "en", "appearance": "light", "keepDays": 7}'
ROWS=("Keep images" "Appearance" "Interface language")
# The drop-down a row label names: its accessible name is its current choice.
choice() { UI labelled "$1" | awk -F'\t' '$1 == "combo box" { print $2; exit }'; }
# "x y width height" of the drop-down of row $1 on the screen.
box_of() { UI where "$(choice "$1")" 'combo box'; }
top_of() { read -r _ y _ < <(box_of "$1") && echo "$y"; }
# One notch of the wheel (button 4 up, 5 down) at $2,$3; waits until the drop-down of row $4 has moved.
notch() {
    local button=$1 x=$2 y=$3 row=$4 before
    before=$(top_of "$row")
    xdotool mousemove --sync "$x" "$y" click "$button"
    wait_for "[ \"\$(top_of '$row')\" != '$before' ]" 5
}

open_main_window
focus_window "$MAIN" "the main window"
wait_for 'shows Settings' 10 || fail "no Settings tab: $(names | cut -f2 | head -40 | tr '\n' '|')"
press Settings
wait_shows "Keep images"
for row in "${ROWS[@]}"; do
    wait_for "box_of '$row'" 10 || fail "no drop-down in the row \"$row\": $(UI labelled "$row" || true)"
done
shot settings

eval "$(xdotool getwindowgeometry --shell "$MAIN")"
# The page shows below the top bar; a spot in its left margin holds no control.
VIEW_TOP=$((Y + 52)) VIEW_BOTTOM=$((Y + HEIGHT)) MARGIN_X=$((X + 12))
cp "$PREFS" "$E2E_TMP/prefs.before"
declare -A CHOSEN
for row in "${ROWS[@]}"; do CHOSEN[$row]=$(choice "$row"); done
echo "drop-downs: Keep images=${CHOSEN[Keep images]} Appearance=${CHOSEN[Appearance]} Interface language=${CHOSEN[Interface language]}"

for row in "${ROWS[@]}"; do
    # Scrolled by the page margin until the drop-down shows in the lower part of the page, where the
    # page still has room to scroll both ways.
    for ((i = 0; i < 40; i++)); do
        read -r bx by bw bh < <(box_of "$row")
        ((by + bh / 2 > VIEW_BOTTOM - 80)) || break
        notch 5 "$MARGIN_X" $(((VIEW_TOP + VIEW_BOTTOM) / 2)) "$row" || fail "the page does not scroll by the wheel at all"
    done
    ((by > VIEW_TOP)) || fail "the drop-down of \"$row\" is hidden above the page at y=$by"
    # Three notches down and three up, each with the pointer on the drop-down where it now is.
    for button in 5 4 5 4 5 4; do
        read -r bx by bw bh < <(box_of "$row")
        notch "$button" $((bx + bw / 2)) $((by + bh / 2)) "$row" \
            || fail "a notch ($button) over the drop-down of \"$row\" did not scroll the page; it shows \"$(choice "$row")\""
    done
    [ "$(choice "$row")" = "${CHOSEN[$row]}" ] || fail "the wheel changed \"$row\" to \"$(choice "$row")\""
    echo "\"$row\": six notches over it scrolled the page, it still shows \"${CHOSEN[$row]}\""
    [ "$row" = Appearance ] && shot over-appearance
done
for row in "${ROWS[@]}"; do
    [ "$(choice "$row")" = "${CHOSEN[$row]}" ] || fail "\"$row\" shows \"$(choice "$row")\" after the scrolling"
done
cmp "$PREFS" "$E2E_TMP/prefs.before" || fail "the wheel changed prefs.json: $(diff "$E2E_TMP/prefs.before" "$PREFS")"
# The wheel focused none of them.
[ "$(UI focused 2>/dev/null)" != "combo box" ] || fail "the wheel focused a drop-down"

# Clicked (its list opened, then closed with Esc), the drop-down takes the wheel: 7 days becomes 30.
windows() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }
shown=$(windows)
read -r bx by bw bh < <(box_of "Keep images")
((by > VIEW_TOP && by + bh < VIEW_BOTTOM)) || fail "the Keep images drop-down is out of sight at y=$by"
xdotool mousemove --sync $((bx + bw / 2)) $((by + bh / 2)) click 1
wait_for "[ \$(windows) -gt $shown ]" 5 || fail "the Keep images list did not open"
xdotool key Escape
wait_for "[ \$(windows) = $shown ]" 5 || fail "Esc did not close the Keep images list"
wait_for '[ "$(UI focused)" = "combo box" ]' 5 || fail "the clicked drop-down has no focus: $(UI focused || true)"
xdotool click 5
wait_for '[ "$(pref keepDays)" = 30 ]' 5 || fail "a notch over the focused drop-down stored keepDays=$(pref keepDays)"
[ "$(choice "Keep images")" = "30 days" ] || fail "the focused drop-down shows \"$(choice "Keep images")\""
shot focused
echo "PASS wheel_scroll"
