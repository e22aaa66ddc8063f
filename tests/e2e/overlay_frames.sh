#!/usr/bin/env bash
# The overlay window is kept between captures: the next capture must never show the frame of the one
# before, on the same screen or on another, and a screen that changed size gets a window of its new
# size. Two screens side by side, then a nested X server whose screen is resized; the desktop red,
# then blue; what the screen shows where the overlay maps is read by the X event probe at its
# MapNotify and at its first drawing, before the app could draw it over.
source "$(dirname "$0")/lib/capture_scene.sh"
PROBE="$BIN/xprobe" MONITORS="$BIN/monitors"

E2E_SCREEN=3840x1080x24 desktop_start --tray
# Two screens side by side, as long as the tool runs.
"$MONITORS" 1920x1080+0+0 1920x1080+1920+0 >"$E2E_TMP/monitors.out" &
E2E_PIDS+=($!)
wait_for "grep -q ready '$E2E_TMP/monitors.out'" 10 || fail "the screens were not set"
app_home
cloud_start
cloud_sign_in
speech_wav
app_prefs
start_app

# "r g b" means (0..1) of the top 600 rows (the heads-up display keeps to the bottom 400) left of where
# the tray may sit, and their largest red.
means() {
    convert "$1" -crop "$(($(identify -format %w "$1") - 120))x600+0+0" +repage \
        -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b] %[fx:maxima.r]' info:
}
red_shown() { awk '{ exit !($1 > 0.3 && $3 < 0.1) }' <<<"$(means "$1")"; }
no_red() { awk '{ exit !($4 < 0.1) }' <<<"$(means "$1")"; }
# A capture with the desktop in one colour and the pointer at a point: sets SHOWN to where its overlay
# mapped.
capture() {  # colour, name, x, y
    "$PROBE" root "$1"
    xdotool mousemove "$3" "$4"
    SHOWN=$("$PROBE" frames Alt_L "$E2E_TMP/$2") || fail "the $2 capture's overlay did not show"
    SHOWN=${SHOWN##* on }
}
# The capture named $1 after a red one showed no red, at its map nor at its first drawing.
never_red() {
    local at
    for at in map first; do
        no_red "$E2E_TMP/$1-$at.ppm" && continue
        convert "$E2E_TMP/$1-$at.ppm" "$SHOTS/overlay-frames-fault.png"
        fail "$1 after a red capture showed red at its $at: $(means "$E2E_TMP/$1-$at.ppm")"
    done
}

# The same screen, and the other one, after a red capture on the first.
for i in 1 2; do
    capture ff0000 red 960 300
    [ "$SHOWN" = 1920x1080+0+0 ] || fail "the overlay of the left screen covered $SHOWN"
    red_shown "$E2E_TMP/red-first.ppm" || fail "the red capture showed: $(means "$E2E_TMP/red-first.ppm")"
    capture 0000ff same$i 960 300
    never_red same$i
    capture ff0000 red 2880 300
    [ "$SHOWN" = 1920x1080+1920+0 ] || fail "the overlay of the right screen covered $SHOWN"
    capture 0000ff other$i 960 300
    never_red other$i
done
convert "$E2E_TMP/other2-first.ppm" "$SHOTS/overlay-frames-blue.png"

# A screen that changes size (Xvfb cannot): the app again, on a nested server that can, its window
# small enough for the window manager to leave its size alone.
command -v Xephyr >/dev/null && command -v xrandr >/dev/null || fail "Xephyr and xrandr are missing: scripts/install-deps.sh"
stop_app
Xephyr -displayfd 3 -resizeable -screen 1600x900 -nolisten tcp 3>"$E2E_TMP/nested" 2>"$E2E_TMP/xephyr.log" &
E2E_PIDS+=($!)
wait_for "[ -s '$E2E_TMP/nested' ]" 10 || fail "Xephyr did not start"
export DISPLAY=":$(head -1 "$E2E_TMP/nested")"
start_app
capture ff0000 red 500 300
[ "$SHOWN" = 1600x900+0+0 ] || fail "the overlay of the nested screen covered $SHOWN"
xrandr -s 1024x768 2>/dev/null || fail "the nested screen did not change size"
resized() {
    capture 0000ff resized 500 300
    [ "$SHOWN" = 1024x768+0+0 ]
}
wait_for resized 20 || fail "after the screen changed size the overlay covered $SHOWN"
never_red resized
convert "$E2E_TMP/resized-first.ppm" "$SHOTS/overlay-frames-resized.png"

echo "PASS: captures of a blue desktop after a red one, on the same screen, on the other and on a screen that changed size, showed no red at map nor at first paint"
