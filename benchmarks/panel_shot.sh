#!/usr/bin/env bash
# --panel-shot over a folder of large screenshots, start to files, on a 3840 x 2160 screen: the time
# of each run and the load of the machine while it ran.
# Usage: bash benchmarks/panel_shot.sh <build folder> [count] [WxH] [runs]   (one line per run)
BUILD=$(cd "${1:?usage: panel_shot.sh <build folder> [count] [WxH] [runs]}" && pwd)
COUNT=${2:-200} SIZE=${3:-2880x1800} RUNS=${4:-5}
export VORNTIDE_BIN_DIR="$BUILD/bin" VORNTIDE_DATA_DIR="$BUILD/share/vorntide"
E2E_SCREEN=3840x2160x24
source "$(dirname "$0")/../tests/e2e/lib/desktop.sh"
desktop_start
export DUZIVO_LANG=zh-Hans DUZIVO_SHOTS_DIR="$E2E_TMP/shots"
mkdir -p "$DUZIVO_SHOTS_DIR"
# A screenshot-like picture (the main window's render, enlarged), copied with distinct times.
env -u DISPLAY "$BIN/vorntide" --snapshot-main "$E2E_TMP/window.png" records
convert "$E2E_TMP/window.png" -resize "$SIZE!" "$E2E_TMP/shot.png"
for ((i = 0; i < COUNT; i++)); do
    cp "$E2E_TMP/shot.png" "$DUZIVO_SHOTS_DIR/Screenshot $i.png"
    touch -d "@$((1700000000 + i))" "$DUZIVO_SHOTS_DIR/Screenshot $i.png"
done
for ((run = 1; run <= RUNS; run++)); do
    started=$(date +%s%N)
    "$BIN/vorntide" --panel-shot "$E2E_TMP/panel.png" light >"$E2E_TMP/out" 2>"$E2E_TMP/err" || fail "run $run: $(cat "$E2E_TMP/out" "$E2E_TMP/err")"
    took=$(( ($(date +%s%N) - started) / 1000000 ))
    [ -n "${KEEP:-}" ] && cp "$E2E_TMP/panel.png" "$KEEP/panel-$run.png"
    echo "panel-shot $COUNT x $SIZE: $took ms (load $(cut -d' ' -f1 /proc/loadavg)) $(grep 截好 "$E2E_TMP/out")"
done
