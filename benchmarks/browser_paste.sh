#!/usr/bin/env bash
# The hand-over of a capture into a real browser page, measured at the page: Debian's Chromium (a
# real X window, not headless) shows a local page whose editable box takes pasted image files the way
# chat pages do and stamps, on the wall clock, when the image's bytes are in its hands and when the
# text's paste event came. The key release is stamped on the same clock when the X server has taken
# it (browser_paste/release.py). Prints one line per capture and the median and 90th percentile.
# Usage: bash benchmarks/browser_paste.sh <build folder> [captures]
BUILD=$(cd "${1:?usage: browser_paste.sh <build folder> [captures]}" && pwd)
COUNT=${2:-20}
HERE=$(cd "$(dirname "$0")" && pwd)
# A large screen and a large box: the figure is a few megapixels, as on a high-density display.
E2E_SCREEN=${E2E_SCREEN:-3840x2160x24}
export VORNTIDE_BIN_DIR="$BUILD/bin" VORNTIDE_DATA_DIR="$BUILD/share/vorntide"
source "$HERE/../tests/e2e/lib/capture_scene.sh"
command -v chromium >/dev/null || fail "chromium is not installed (scripts/install-deps.sh)"

desktop_start --tray
app_home
cloud_start normal
cloud_sign_in
speech_wav "make this button blue"
app_prefs

title() { xdotool getwindowname "$PAGE_WIN" 2>/dev/null || true; }
stamps() { title | tr ' ' '\n' | grep -c "^$1:" || true; }
nth() { title | tr ' ' '\n' | grep "^$1:" | sed -n "${2}p"; }

chromium --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
    --disable-sync --no-first-run --no-default-browser-check --password-store=basic \
    --user-data-dir="$E2E_TMP/chromium" --window-position=0,0 --window-size=2400,1600 \
    "file://$HERE/browser_paste/page.html" >"$E2E_TMP/chromium.log" 2>&1 &
E2E_PIDS+=($!)
wait_for "xdotool search --onlyvisible --name '^ready'" 60 || fail "the page did not open: $(tail -5 "$E2E_TMP/chromium.log")"
PAGE_WIN=$(xdotool search --onlyvisible --name '^ready' | tail -1)
focus_window "$PAGE_WIN" "the browser"
eval "$(xdotool getwindowgeometry --shell "$PAGE_WIN")"
# Into the editable box, below the words the mark is drawn around.
xdotool mousemove $((X + 300)) $((Y + 400)) click 1
start_app
focus_window "$PAGE_WIN" "the browser"

records() { [ -s "$HISTORY" ] && wc -l <"$HISTORY" || echo 0; }
images=() texts=()
for ((n = 1; n <= COUNT; n++)); do
    before=$(records)
    hold_capture --keep $((X + 30)) $((Y + 120)) 1400 700 1
    read -r released _ < <(python3 "$HERE/browser_paste/release.py" Alt_L)
    wait_for "[ \$(stamps i) -ge $n ]" 10 || { shot browser-failed; cp "$SHOTS"/browser-*.png "${KEEP:-$E2E_TMP}/"; } || true
    [ "$(stamps i)" -ge $n ] || fail "capture $n: no image in the page: $(title); $(tail -3 "$LOG")"
    wait_for "[ \$(stamps t) -ge $n ]" 20 || fail "capture $n: no text in the page: $(title); $(tail -3 "$LOG")"
    wait_for "[ \$(records) -gt $before ]" 20 || fail "capture $n: no record"
    IFS=: read -r _ got event bytes <<<"$(nth i "$n")"
    IFS=: read -r _ text _ <<<"$(nth t "$n")"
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
echo "image: n=$COUNT median $(percentile 50 "${images[@]}") ms p90 $(percentile 90 "${images[@]}") ms max $(percentile 100 "${images[@]}") ms"
echo "text:  n=$COUNT median $(percentile 50 "${texts[@]}") ms p90 $(percentile 90 "${texts[@]}") ms"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
