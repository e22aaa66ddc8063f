#!/usr/bin/env bash
# Long use: the tray application, signed in at the stand-in cloud service, makes N captures in a row
# (100 by default) into an accessible editor, as a person does them: left Alt held, a box dragged
# while speaking, Alt released, the figure and the text pasted. After start and after every capture it
# samples the resident and proportional memory and the open descriptors (and how many of them are TCP
# connections, which come and go with the server's keep-alive); at the end it prints the
# idle figures, memory and descriptors after capture 1 and capture N, and the release→figure and
# release→text times (median, p99, worst) from the capture log; for captures on the durable path also
# the stand-in's own time from the end of the recording to the stored result (its log's "server_ms"),
# and release→text less that time.
# Usage: bash benchmarks/long_use.sh <build folder> [captures]    (prints a short report; the samples
# stay in $LONG_USE_OUT, default /tmp/long_use.tsv, with the capture log beside it; $LONG_USE_WRAP, see below)
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
BUILD=$(cd "${1:?usage: long_use.sh <build folder> [captures]}" && pwd)
COUNT=${2:-100}
OUT=${LONG_USE_OUT:-/tmp/long_use.tsv}
export VORNTIDE_BIN_DIR="$BUILD/bin" VORNTIDE_DATA_DIR="$BUILD/share/vorntide"
source "$(dirname "$0")/../tests/e2e/lib/desktop.sh"
source "$(dirname "$0")/../tests/e2e/lib/cloud.sh"
source "$(dirname "$0")/../tests/e2e/lib/editor.sh"
desktop_start --tray

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TMPDIR=/tmp DUZIVO_LANG=zh-Hans
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
export DUZIVO_SHOTS_DIR="$E2E_TMP/figures"
LOG="$XDG_STATE_HOME/Dovrin/point.log"
HISTORY="$XDG_DATA_HOME/Dovrin/history/history.jsonl"

cloud_start
cloud_sign_in
WAV="$E2E_TMP/speech.wav"
espeak-ng -v en -s 170 -w "$WAV" "make this blue" || fail "espeak-ng failed"
export VORNTIDE_AUDIO_WAV="$WAV"

editor_open long-use
mkdir -p "$XDG_CONFIG_HOME/Dovrin"
echo '{"onboarded":true,"flowDone":true}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"
# LONG_USE_WRAP runs the app under a tool ("heaptrack -o FILE"): the figures are then the
# app's own, the tool's child.
${LONG_USE_WRAP:-} "$BIN/vorntide" --quiet >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
APP=$!
E2E_PIDS+=($APP)
if [ -n "${LONG_USE_WRAP:-}" ]; then
    wait_for "pgrep -P $APP -x vorntide" 30 || fail "no vorntide under $LONG_USE_WRAP"
    APP=$(pgrep -P $APP -x vorntide)
    E2E_PIDS=($APP "${E2E_PIDS[@]}")
fi
wait_for "[ -S '$XDG_DATA_HOME/Dovrin/agent.sock' ]" 30 || fail "vorntide did not start: $(cat "$E2E_TMP/app.err")"

kib() { awk -v k="$1" '$1 == k":" { print $2 }' "$2"; }
rss() { kib VmRSS /proc/$APP/status; }
pss() { kib Pss /proc/$APP/smaps_rollup; }
fds() { ls /proc/$APP/fd | wc -l; }
# "<open descriptors>\t<of them TCP connections>", from one listing.
descriptors() {
    local list
    list=$(ls -l /proc/$APP/fd | tail -n +2)
    printf '%s\t%s' "$(wc -l <<<"$list")" "$(grep -o 'socket:\[[0-9]*\]' <<<"$list" | tr -dc '0-9\n' |
        awk 'NR == FNR { ours[$1]; next } FNR > 1 && ($10 in ours) { n++ } END { print n + 0 }' - /proc/$APP/net/tcp /proc/$APP/net/tcp6)"
}
ticks() { awk '{ print $14 + $15 }' /proc/$APP/stat; }
records() { [ -f "$HISTORY" ] && wc -l <"$HISTORY" || echo 0; }

# Idle: past start-up, signed in, nothing asked of it; CPU over 10 s of quiet.
sleep 15  # idle means past start-up work
idle_rss=$(rss) idle_pss=$(pss) idle_fds=$(descriptors) before=$(ticks)
sleep 10
idle_ticks=$(($(ticks) - before))

xdotool windowactivate --sync "$EDITOR_WIN"
xdotool type --delay 20 "SAVE BUTTON"
xdotool key Return
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
BOX_X=$((X + 1)) BOX_Y=$((Y - 16))

printf 'capture\trss_kib\tpss_kib\tfds\ttcp\n' >"$OUT"
printf '0\t%s\t%s\t%s\n' "$idle_rss" "$idle_pss" "$idle_fds" >>"$OUT"
for ((i = 1; i <= COUNT; i++)); do
    done_before=$(records)
    xdotool windowactivate --sync "$EDITOR_WIN"
    xdotool mousemove $BOX_X $BOX_Y keydown Alt_L
    sleep 0.6                       # the hold arms and the overlay freezes the screen
    xdotool mousedown 1 mousemove_relative --sync 220 36 mouseup 1
    sleep 1.2                       # speaking while the box is up
    xdotool keyup Alt_L
    wait_for "[ \$(records) -gt $done_before ]" 30 || fail "capture $i left no record: $(tail -2 "$LOG")"
    printf '%d\t%s\t%s\t%s\n' "$i" "$(rss)" "$(pss)" "$(descriptors)" >>"$OUT"
    ((i % 10 == 0)) && echo "… $i captures, RSS $(($(rss) / 1024)) MiB, $(fds) fds" >&2
done
# The capture log and the app's own output stay beside the samples, for the steps of a slow capture.
cp "$LOG" "${OUT%.tsv}.log"
cp "$E2E_TMP/app.err" "${OUT%.tsv}.err"
cp "$CLOUD_LOG" "${OUT%.tsv}.cloud.log"
cp "$HISTORY" "${OUT%.tsv}.history.jsonl"

hz=$(getconf CLK_TCK)
echo "idle after start, signed in: RSS $((idle_rss / 1024)) MiB, PSS $((idle_pss / 1024)) MiB, ${idle_fds%$'\t'*} fds," \
    "CPU $idle_ticks ticks ($((idle_ticks * 1000 / hz)) ms) in 10 s"
awk -F'\t' -v n="$COUNT" 'NR == 3 { r1 = $2; f1 = $4; t1 = $5 } NR == n + 2 { rn = $2; fn = $4; tn = $5 }
    NR > 2 { if ($2 > most) most = $2; k = $4 - $5; if (NR == 3 || k < lo) lo = k; if (NR == 3 || k > hi) hi = k }
    END { printf "capture 1: RSS %d MiB, %d fds (%d TCP); capture %d: RSS %d MiB (%+d MiB), %d fds (%+d; %d TCP); highest RSS %d MiB\n",
                 r1 / 1024, f1, t1, n, rn / 1024, (rn - r1) / 1024, fn, fn - f1, tn, most / 1024
          printf "fds other than TCP connections over captures 1-%d: lowest %d, highest %d\n", n, lo, hi }' "$OUT"
grep -o '松手到出图 [0-9.]* 秒, 到出字 [0-9.]* 秒' "$LOG" | awk '{ print $2, $5 }' >"$E2E_TMP/latency"
for col in 1 2; do
    name=$([ $col = 1 ] && echo "release→figure" || echo "release→text")
    cut -d' ' -f$col "$E2E_TMP/latency" | sort -n | awk -v name="$name" '{ v[NR] = $1 }
        END { p99 = int(NR * 0.99 + 0.999); if (p99 < 1) p99 = 1
              printf "%s over %d captures: median %.2f s, p99 %.2f s, worst %.2f s\n",
                     name, NR, v[int((NR + 1) / 2)], v[p99], v[NR] }'
done
python3 - "$HISTORY" "$CLOUD_LOG" <<'PY'
import json, sys
def lines(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(l) for l in f if l.strip()]
server = {n["operation_id"].lower(): n["server_ms"] for n in lines(sys.argv[2])
          if n.get("what") == "credit_finished" and "server_ms" in n}
pairs = [(r["text_ms"], server[r["credit_operation_id"]]) for r in lines(sys.argv[1])
         if r.get("credit_operation_id") in server and "text_ms" in r]
def report(name, values):
    v = sorted(values)
    p99 = v[min(len(v), max(1, -(-len(v) * 99 // 100))) - 1]
    print(f"{name} over {len(v)} captures: median {v[(len(v) + 1) // 2 - 1]} ms, p99 {p99} ms, worst {v[-1]} ms")
if pairs:
    report("the stand-in's server time (durable path)", [s for _, s in pairs])
    report("release→text less the server time", [t - s for t, s in pairs])
PY
echo "samples: $OUT"
