#!/usr/bin/env bash
# CPU use of the product tour playing in the first-run window's welcome pane, from /proc/<pid>/stat
# over 10 s, at scale 2; then with the desktop asking for reduced motion, when it must draw nothing.
# Usage: bash benchmarks/tour_cpu.sh <build folder>    (prints one line per case)
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
BUILD=$(cd "${1:?usage: tour_cpu.sh <build folder>}" && pwd)
export VORNTIDE_BIN_DIR="$BUILD/bin" VORNTIDE_DATA_DIR="$BUILD/share/vorntide"
source "$(dirname "$0")/../tests/e2e/lib/desktop.sh"
source "$(dirname "$0")/../tests/e2e/lib/cloud.sh"
E2E_SCREEN=2560x1600x24 desktop_start
cloud_start  # reachable and signed out: the first-run window opens on its welcome pane
export QT_SCALE_FACTOR=2 DUZIVO_LANG=zh-Hans XDG_CONFIG_HOME="$HOME/.config" XDG_STATE_HOME="$HOME/.local/state"
LOG="$XDG_STATE_HOME/Dovrin/point.log"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
measure() {
    local label=$1 app before after hz seconds=10 started
    started=$(lines_with 启动完成 "$LOG")
    "$BIN/vorntide" >"$E2E_TMP/app.out" 2>&1 &
    app=$!
    E2E_PIDS+=($app)
    wait_for "xdotool search --onlyvisible --pid $app --name '^Vorn Tide$'" 20 || fail "no first-run window"
    wait_for "[ \$(lines_with 启动完成 '$LOG') -gt $started ]" 20 || fail "the start-up did not end"
    hz=$(getconf CLK_TCK)
    before=$(ticks $app)
    sleep $seconds  # the span measured
    after=$(ticks $app)
    kill $app; wait $app 2>/dev/null || true
    awk -v l="$label" -v t=$((after - before)) -v hz="$hz" -v s=$seconds \
        'BEGIN { printf "%s: %.2f %% of one core over %d s\n", l, 100 * t / hz / s, s }'
}

measure "tour playing"
mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
printf '[Settings]\ngtk-enable-animations=false\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
measure "reduce motion"
