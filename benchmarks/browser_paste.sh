#!/usr/bin/env bash
# The hand-over of a capture into a real browser page, measured at the page: Debian's Chromium (a
# real X window, not headless) shows a local page whose editable box takes pasted image files the way
# chat pages do and stamps, on the wall clock, when the image's bytes are in its hands and when the
# text's paste event came. The key release is stamped on the same clock when the X server has taken
# it (browser_paste/release.py). Each run starts Chromium afresh, so its first capture is also the
# first the app reads that Chromium for (it builds its pages for the accessibility bus only then).
# Prints one line per capture, the first capture's figures, and the median and 90th percentile.
# Usage: bash benchmarks/browser_paste.sh <build folder> [captures]
BUILD=$(cd "${1:?usage: browser_paste.sh <build folder> [captures]}" && pwd)
COUNT=${2:-20}
HERE=$(cd "$(dirname "$0")" && pwd)
# A large screen and a large box: the figure is a few megapixels, as on a high-density display.
E2E_SCREEN=${E2E_SCREEN:-3840x2160x24}
export VORNTIDE_BIN_DIR="$BUILD/bin" VORNTIDE_DATA_DIR="$BUILD/share/vorntide"
source "$HERE/../tests/e2e/lib/capture_scene.sh"
source "$HERE/../tests/e2e/lib/paste_page.sh"

desktop_start --tray
app_home
cloud_start normal
cloud_sign_in
speech_wav "make this button blue"
app_prefs

paste_page_open 2400 1600
start_app
focus_window "$PAGE_WIN" "the browser"

records() { [ -s "$HISTORY" ] && wc -l <"$HISTORY" || echo 0; }
images=() texts=()
for ((n = 1; n <= COUNT; n++)); do
    before=$(records)
    hold_capture --keep $((X + 30)) $((Y + 120)) 1400 700 1
    read -r released _ < <(release_key Alt_L)
    wait_for "[ \$(page_stamps i) -ge $n ]" 10 || { shot browser-failed; cp "$SHOTS"/browser-*.png "${KEEP:-$E2E_TMP}/"; } || true
    [ "$(page_stamps i)" -ge $n ] || fail "capture $n: no image in the page: $(page_title); $(tail -3 "$LOG")"
    wait_for "[ \$(page_stamps t) -ge $n ]" 20 || fail "capture $n: no text in the page: $(page_title); $(tail -3 "$LOG")"
    wait_for "[ \$(records) -gt $before ]" 20 || fail "capture $n: no record"
    IFS=: read -r _ got event bytes <<<"$(page_stamp i "$n")"
    IFS=: read -r _ text _ <<<"$(page_stamp t "$n")"
    images+=($((got - released))) texts+=($((text - released)))
    echo "capture $n: image $((got - released)) ms (paste event $((event - released)) ms, $bytes bytes), text $((text - released)) ms, load $(cut -d' ' -f1 /proc/loadavg)"
    [ "$n" = 1 ] && shot browser-first
    # The app's own log of the same capture: keystroke and served moments.
    grep -E '贴图|取图' "$LOG" | tail -1
done
shot browser-last
[ -n "${KEEP:-}" ] && cp "$SHOTS"/browser-*.png "$KEEP/"

# The nearest-rank percentile of the numbers given after it.
percentile() {
    local p=$1
    shift
    printf '%s\n' "$@" | sort -n | awk -v p="$p" '{ v[NR] = $1 } END { i = int((p * NR + 99) / 100); if (i < 1) i = 1; print v[i] }'
}
echo "first: image ${images[0]} ms, text ${texts[0]} ms"
echo "image: n=$COUNT median $(percentile 50 "${images[@]}") ms p90 $(percentile 90 "${images[@]}") ms max $(percentile 100 "${images[@]}") ms"
echo "text:  n=$COUNT median $(percentile 50 "${texts[@]}") ms p90 $(percentile 90 "${texts[@]}") ms"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
