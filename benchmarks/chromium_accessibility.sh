#!/usr/bin/env bash
# What Chromium pays for being read: a chat page's work (an answer of 3000 paragraphs streamed in,
# 30 a frame, then 150 keys typed into its box) in Debian's Chromium under three desktop states:
#   off     the desktop's accessibility switched off: Chromium publishes nothing
#   bridge  switched on (org.a11y.Status IsEnabled, as the app does at start): Chromium publishes its
#           windows' frames only
#   pages   switched on, and Chromium asked for an element's attributes, as the app does when it looks
#           for the focus in it: Chromium builds its pages' elements for assistive technologies
# Each round starts a fresh Chromium; per state it prints the stream's time and 90th percentile frame
# interval, the typed keys' median and 90th percentile time to the next frame, Chromium's CPU time
# (all its processes) over the work and its memory (summed resident size) after it, as medians of the
# rounds.
# Usage: bash benchmarks/chromium_accessibility.sh <build folder> [rounds]
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
BUILD=$(cd "${1:?usage: chromium_accessibility.sh <build folder> [rounds]}" && pwd)
ROUNDS=${2:-3}
HERE=$(cd "$(dirname "$0")" && pwd)
export VORNTIDE_BIN_DIR="$BUILD/bin"
source "$HERE/../tests/e2e/lib/desktop.sh"
command -v chromium >/dev/null || fail "chromium is not installed (scripts/install-deps.sh)"
desktop_start

a11y() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled "variant:boolean:$1" >/dev/null || fail "cannot switch accessibility"
}
title() { xdotool getwindowname "$WIN" 2>/dev/null || true; }
field() { title | tr ' ' '\n' | sed -n "s/^$1=//p"; }
# Chromium's processes: the browser and everything it started.
tree() {
    local pid=$1 child
    echo "$pid"
    for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do tree "$child"; done
}
cpu() { local p t=0; for p in $(tree "$CHROMIUM"); do t=$((t + $(awk '{ print $14 + $15 }' "/proc/$p/stat" 2>/dev/null || echo 0))); done; echo $t; }
rss() { local p k=0; for p in $(tree "$CHROMIUM"); do k=$((k + $(awk '/^VmRSS/ { print $2 }' "/proc/$p/status" 2>/dev/null || echo 0))); done; echo $((k / 1024)); }

round() {
    local state=$1 profile before after streamed
    profile=$(mktemp -d "$E2E_TMP/profile.XXXXXX")
    [ "$state" = off ] && a11y false || a11y true
    chromium --no-sandbox --disable-gpu --disable-background-networking --disable-component-update --disable-sync \
        --no-first-run --no-default-browser-check --password-store=basic --user-data-dir="$profile" \
        --window-position=0,0 --window-size=1000,900 "file://$HERE/chromium_accessibility/page.html" \
        >"$E2E_TMP/chromium.log" 2>&1 &
    CHROMIUM=$!
    wait_for "xdotool search --onlyvisible --pid $CHROMIUM --name '^ready'" 60 || fail "the page did not open"
    WIN=$(xdotool search --onlyvisible --pid $CHROMIUM --name '^ready' | tail -1)
    focus_window "$WIN" "the page"
    if [ "$state" = pages ]; then
        "$BIN/atspi_ui" "$CHROMIUM" attributes >/dev/null || fail "Chromium is not on the accessibility bus"
        wait_for "'$BIN/atspi_ui' $CHROMIUM focused | grep -qx entry" 20 || fail "Chromium built no page elements"
    fi
    before=$(cpu)
    # A key pressed while the page is still settling can be lost: pressed again until the stream runs.
    wait_for "title | grep -q '^stream' || { xdotool key F2; false; }" 20 || fail "$state: the stream did not start: $(title)"
    wait_for "title | grep -q '^streamed'" 120 || fail "$state: the stream did not end: $(title)"
    streamed="$(field ms) $(field frame90)"
    xdotool type --delay 40 "$(head -c 150 <<<"$(printf 'the button on the left should be larger and blue %.0s' 1 2 3 4)")"
    wait_for "[ \"\$(field keys)\" = 150 ]" 60 || fail "$state: not every key arrived: $(title)"
    after=$(cpu)
    echo "$streamed $(field median) $(field p90) $(( (after - before) * 1000 / $(getconf CLK_TCK) )) $(rss)" >>"$E2E_TMP/$state"
    kill "$CHROMIUM"; wait "$CHROMIUM" 2>/dev/null || true
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for ((r = 1; r <= ROUNDS; r++)); do
    for state in off bridge pages; do round "$state"; done
done
for state in off bridge pages; do
    col() { awk -v c="$1" '{ print $c }' "$E2E_TMP/$state" | median; }
    printf '%-6s stream %s ms (frame p90 %s ms), key to frame median %s ms p90 %s ms, CPU %s ms, memory %s MB\n' \
        "$state" "$(col 1)" "$(col 2)" "$(col 3)" "$(col 4)" "$(col 5)" "$(col 6)"
done
echo "rounds: $ROUNDS, load: $(cut -d' ' -f1-3 /proc/loadavg)"
