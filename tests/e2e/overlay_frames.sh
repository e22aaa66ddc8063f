#!/usr/bin/env bash
# The overlay window is kept between captures: the next capture must never show the frame of the one
# before. The screen red, then blue; what the screen shows where the overlay maps is read by the X
# event probe at its MapNotify and at its first drawing, before the app could draw it over.
source "$(dirname "$0")/lib/capture_scene.sh"
SRC=${VORNTIDE_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
PROBE="$E2E_TMP/xprobe"
cc -O2 -o "$PROBE" "$SRC/benchmarks/xprobe.c" -lX11 -lXtst -lXdamage || fail "the probe did not build"

desktop_start --tray
app_home
cloud_start
cloud_sign_in
speech_wav
app_prefs
start_app
xdotool mousemove 960 300

# "r g b" means (0..1) of the top 600 rows left of the tray (the heads-up display keeps to the bottom
# 400) and their largest red.
means() { convert "$1" -crop 1800x600+0+0 +repage -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b] %[fx:maxima.r]' info:; }
capture() {  # colour name
    "$PROBE" root "$1"
    "$PROBE" frames Alt_L "$E2E_TMP/$2" >/dev/null || fail "the $2 capture's overlay did not show"
}
red_shown() { awk '{ exit !($1 > 0.3 && $3 < 0.1) }' <<<"$(means "$1")"; }
no_red() { awk '{ exit !($4 < 0.1) }' <<<"$(means "$1")"; }

capture ff0000 red
red_shown "$E2E_TMP/red-first.ppm" || fail "the first capture did not show the red screen: $(means "$E2E_TMP/red-first.ppm")"
for i in 1 2 3; do
    capture 0000ff blue$i
    for at in map first; do
        no_red "$E2E_TMP/blue$i-$at.ppm" || convert "$E2E_TMP/blue$i-$at.ppm" "$SHOTS/overlay-frames-fault.png" || true
        no_red "$E2E_TMP/blue$i-$at.ppm" || fail "capture $i after the red one showed red at its $at: $(means "$E2E_TMP/blue$i-$at.ppm")"
    done
    capture ff0000 red
done
convert "$E2E_TMP/blue3-first.ppm" "$SHOTS/overlay-frames-blue.png"
echo "PASS: three captures of a blue screen after a red one showed no red at map nor at first paint"
