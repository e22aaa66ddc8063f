#!/usr/bin/env bash
# What a person waits for, timed from outside by the X server's own events (benchmarks/xprobe.c) on
# Xvfb 1920x1080 with openbox and a tray, the app signed in at the stand-in cloud service:
#   1. start -> tray icon docked: the app (a login launch) against CopyQ and Flameshot, in turn;
#   2. idle: CPU ticks and each thread's wake-ups over 60 s, the app and CopyQ side by side;
#   3. left Alt down -> the capture overlay mapped and a quarter of the screen painted, less the
#      0.22 s arming, quiet and under `stress-ng --cpu N` on the N cores allowed (nproc);
#      `flameshot gui` from exec, for scale;
#   4. a short Alt tap: no overlay;
#   5. (stage "hung", not by default) the app on a sound server of its own, running and then stopped
#      (SIGSTOP, alive but answering nothing): Alt down -> overlay, and the most the GUI thread answered
#      _NET_WM_PING later than an idle window beside it (guiping), over all the key downs.
# Usage: bash benchmarks/overlay_start_idle.sh <build folder> [samples]   (15 samples per stage)
# BENCH_STAGES picks stages ("dock idle key tap", the default). stress-ng, CopyQ and Flameshot come
# with scripts/install-deps.sh; the probe is built with the rest (CMakeLists.txt).
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
BUILD=$(cd "${1:?usage: overlay_start_idle.sh <build folder> [samples]}" && pwd)
SAMPLES=${2:-15}
STAGES=${BENCH_STAGES:-dock idle key tap}
HERE=$(cd "$(dirname "$0")" && pwd)
export VORNTIDE_BIN_DIR="$BUILD/bin" VORNTIDE_DATA_DIR="$BUILD/share/vorntide"

source "$HERE/../tests/e2e/lib/capture_scene.sh"
source "$HERE/../tests/e2e/lib/gui_probe.sh"
for program in stress-ng copyq flameshot; do
    command -v "$program" >/dev/null || fail "$program is missing: bash scripts/install-deps.sh"
done
PROBE="$BIN/xprobe"
[ -x "$PROBE" ] || fail "no $PROBE: build first (bash scripts/build.sh)"

desktop_start --tray
app_home
cloud_start
cloud_sign_in
speech_wav
app_prefs
wait_for "xwininfo -root -tree | grep -q '\"trayer\"'" 10 || fail "no tray"
CORES=$(nproc)  # the cores this run is allowed, e.g. by taskset
echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg), on $CORES cores ($(taskset -pc $$ | cut -d: -f2))"

# median, p90 and max of the numbers on standard input less $1, each printed as $2 (milliseconds).
stats() {
    sort -g | awk -v less="${1:-0}" -v f="${2:-%.0f ms}" '{ v[NR] = $1 - less } END {
        if (!NR) { print "no samples"; exit }
        p = int(0.9 * NR + 0.999); if (p > NR) p = NR
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "median " f ", p90 " f ", max " f " (n=%d)\n", m, v[p], v[NR], NR }'
}
stop_pid() { kill "$1" 2>/dev/null; wait_for "! kill -0 $1" 10 || kill -9 "$1" 2>/dev/null; }

# 1. Start -> docked, each program in turn, each start a cold process on a warm disk cache.
dock_once() {  # name, command...: appends the time to $E2E_TMP/dock.<name>
    local name=$1 line pid ms
    shift
    line=$("$PROBE" dock "$@" 2>/dev/null)
    pid=$(awk '{ print $2 }' <<<"$line")
    ms=$(awk '{ print $4 }' <<<"$line")
    E2E_PIDS+=($pid)
    [ "${ms:--1}" != -1.0 ] && echo "$ms" >>"$E2E_TMP/dock.$name"
    stop_pid "$pid"
}
if [[ " $STAGES " == *" dock "* ]]; then
    for ((i = 0; i <= SAMPLES; i++)); do
        dock_once vorntide "$BIN/vorntide" --quiet
        dock_once copyq copyq
        dock_once flameshot flameshot
        [ $i = 0 ] && rm -f "$E2E_TMP"/dock.*  # the first round only warms the caches
    done
    echo "load after start-ups: $(cut -d' ' -f1-3 /proc/loadavg)"
    for name in vorntide copyq flameshot; do
        printf 'start -> docked  %-9s %s\n' "$name" "$(stats <"$E2E_TMP/dock.$name" 2>/dev/null)"
    done
    printf 'start -> docked  vorntide/copyq pair by pair: %s\n' \
        "$(paste "$E2E_TMP/dock.vorntide" "$E2E_TMP/dock.copyq" | awk '{ print $1 / $2 }' | stats 0 '%.2f')"
fi

# 2. Idle: the app and CopyQ both started and settled, then 60 s of nothing.
# A wake-up is a voluntary switch (the thread slept, then something woke it); an involuntary one is
# the busy machine taking the core from a thread at work, counted apart.
thread_wakes() {  # pid: one line per thread, "tid name wake-ups preemptions"
    local t
    for t in /proc/$1/task/*; do
        printf '%s %s %s\n' "${t##*/}" "$(tr ' ' _ <"$t/comm")" \
            "$(awk '/^voluntary_ctxt/ { v = $2 } /^nonvoluntary_ctxt/ { n = $2 } END { print v, n }' "$t/status" 2>/dev/null)"
    done
}
wakes() { awk '/^voluntary_ctxt/ { s += $2 } END { print s }' /proc/$1/task/*/status; }  # pid
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
if [[ " $STAGES " == *" idle "* ]]; then
    start_app
    copyq >/dev/null 2>&1 &
    COPYQ=$!
    E2E_PIDS+=($COPYQ)
    wait_for "xwininfo -root -tree | grep -q '\"copyq\"'" 20 || fail "CopyQ did not dock"
    # Both settle: no CPU used for a whole second (the app's deferred start-up work, CopyQ's first reads).
    quiet() { local a=$(ticks "$1"); sleep 1; [ "$(ticks "$1")" = "$a" ]; }
    wait_for "quiet $APP_PID && quiet $COPYQ" 30 || echo "idle 60 s: the programs never settled"
    thread_wakes "$APP_PID" >"$E2E_TMP/wakes.before"
    a0=$(ticks "$APP_PID") c0=$(ticks "$COPYQ")
    cw0=$(wakes "$COPYQ")
    sleep 60  # the span measured
    thread_wakes "$APP_PID" >"$E2E_TMP/wakes.after"
    a1=$(ticks "$APP_PID") c1=$(ticks "$COPYQ")
    cw1=$(wakes "$COPYQ")
    echo "idle 60 s: vorntide $((a1 - a0)) CPU ticks, copyq $((c1 - c0)) ticks ($((cw1 - cw0)) wake-ups)"
    join <(sort "$E2E_TMP/wakes.before") <(sort "$E2E_TMP/wakes.after") |
        awk '$6 - $3 + $7 - $4 > 0 { printf "idle 60 s: vorntide thread %-16s %d wake-ups, %d preemptions\n", $2, $6 - $3, $7 - $4 }'
    stop_pid "$COPYQ"
    stop_app
fi

# 3. Key down -> overlay painted.
key_stage() {  # label
    "$PROBE" key Alt_L "$SAMPLES" 400 >"$E2E_TMP/key.$1" || fail "the probe failed"
    printf 'Alt down -> overlay mapped,  less 220 ms, %-6s %s\n' "$1" "$(awk '$4 >= 0 { print $4 }' "$E2E_TMP/key.$1" | stats 220)"
    printf 'Alt down -> overlay painted, less 220 ms, %-6s %s\n' "$1" "$(awk '$6 >= 0 { print $6 }' "$E2E_TMP/key.$1" | stats 220)"
    local missed
    missed=$(awk '$6 < 0' "$E2E_TMP/key.$1" | wc -l)
    [ "$missed" = 0 ] || echo "  $missed samples without a painted overlay"
}
if [[ " $STAGES " == *" key "* ]]; then
    start_app
    "$PROBE" key Alt_L 2 400 >/dev/null  # the first captures load what captures use
    echo "load before the quiet run: $(cut -d' ' -f1-3 /proc/loadavg)"
    key_stage quiet
    # One spinning worker per core this run may use: 8 on the whole machine, 2 under taskset -c 6,7.
    stress-ng --cpu "$CORES" --timeout 600 >/dev/null 2>&1 &
    STRESS=$!
    E2E_PIDS+=($STRESS)
    wait_for "[ \$(pgrep -c -P $STRESS) -ge $CORES ]" 10
    key_stage loaded
    stop_pid "$STRESS"
    stop_app
    for ((i = 0; i < SAMPLES; i++)); do
        line=$("$PROBE" shown flameshot gui 2>/dev/null)
        pid=$(awk '{ print $2 }' <<<"$line")
        E2E_PIDS+=($pid)
        awk '$6 >= 0 { print $6 }' <<<"$line" >>"$E2E_TMP/flameshot"
        stop_pid "$pid"
    done
    printf 'flameshot gui exec -> painted %s\n' "$(stats <"$E2E_TMP/flameshot")"
fi

# 4. A short tap of left Alt never shows the overlay.
if [[ " $STAGES " == *" tap "* ]]; then
    start_app
    printf 'Alt tapped for 80 ms: overlay %s\n' "$("$PROBE" tap Alt_L 80 1500)"
    stop_app
fi
# 5. A sound server that hangs alive.
if [[ " $STAGES " == *" hung "* ]]; then
    source "$HERE/../tests/e2e/lib/pulse.sh"
    pulse_start
    start_app -u VORNTIDE_AUDIO_WAV
    wait_for app_connected 10 || fail "the app did not reach the sound server"
    "$BIN/paste_target" "$E2E_TMP/control.log" &
    E2E_PIDS+=($!)
    wait_for "xdotool search --onlyvisible --classname '^paste_target\$'" 15 || fail "no control window"
    "$PROBE" key Alt_L 2 400 >/dev/null  # the first captures load what captures use
    for state in running stopped; do
        [ "$state" = stopped ] && kill -STOP "$PULSE_PID"
        gui_probe_start "$APP_PID" "$(xdotool search --onlyvisible --classname '^paste_target$' getwindowpid | head -1)"
        key_stage "$state"
        gui_probe_stop
    done
    kill -CONT "$PULSE_PID"
    stop_app
fi

echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
