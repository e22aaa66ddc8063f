#!/usr/bin/env bash
# The masking stress run: random whole screens (bench_masking_stress, fixed seeds) each masked by
# `vorntide --redact-test` as a whole process pinned to two cores; a picture fails when the process
# does not exit 0 or outlives the time limit. Prints every failure with its message, then seconds at
# p50/p99/max for the pictures up to 2560x1440 and for the larger ones, and the largest memory.
# Usage: bash benchmarks/masking_stress.sh <build folder> [count] [seed] [core sets] [out folder]
#   core sets: taskset lists that mask side by side, one picture at a time each ("0,1 2,3"; default "0,1").
# Results stay in <out folder>/results.tsv (file, width, height, exit, seconds, KB, message).
set -euo pipefail
BUILD=$(cd "${1:?usage: masking_stress.sh <build folder> [count] [seed] [core sets] [out folder]}" && pwd)
COUNT=${2:-2000}
SEED=${3:-1}
read -r -a CORES <<<"${4:-0,1}"
OUT=${5:-$(mktemp -d /tmp/masking-stress.XXXXXX)}
LIMIT=${MASKING_STRESS_LIMIT:-120}  # seconds before a picture counts as stalled

mkdir -p "$OUT/masked"
if [ ! -s "$OUT/pictures.tsv" ] || [ "$(wc -l <"$OUT/pictures.tsv")" -ne "$COUNT" ]; then
    echo "making $COUNT pictures (seed $SEED) in $OUT"
    "$BUILD/bin/bench_masking_stress" "$OUT" "$COUNT" "$SEED"
fi

# One worker per core set, each taking every n-th picture.
worker() {  # index cores
    local k=0 name w h what
    while IFS=$'\t' read -r name w h what; do
        if [ $((k++ % ${#CORES[@]})) -ne "$1" ]; then continue; fi
        local msg="$OUT/masked/$name.txt" rc=0
        /usr/bin/time -o "$msg.time" -f '%e %M' timeout -k 5 "$LIMIT" taskset -c "$2" \
            "$BUILD/bin/vorntide" --redact-test "$OUT/$name" "$OUT/masked/$name" >"$msg" 2>&1 || rc=$?
        local seconds kb
        read -r seconds kb < <(grep -E '^[0-9.]+ [0-9]+$' "$msg.time" || echo "$LIMIT 0")
        printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$w" "$h" "$rc" "$seconds" "$kb" \
            "$(grep -v -e '^QStandardPaths' -e '^Command exited' "$msg" | tail -1 | tr '\t' ' ')" >>"$OUT/results.$1.tsv"
        # Progress on long runs, from the first worker.
        if [ "$1" -eq 0 ] && [ $((k % 100)) -lt ${#CORES[@]} ]; then echo "$(cat "$OUT"/results.*.tsv | wc -l) of $COUNT masked"; fi
    done <"$OUT/pictures.tsv"
}
rm -f "$OUT"/results*.tsv
for i in "${!CORES[@]}"; do
    worker "$i" "${CORES[$i]}" &
done
wait
cat "$OUT"/results.*.tsv | sort >"$OUT/results.tsv"

python3 - "$OUT/results.tsv" "$LIMIT" <<'EOF'
import sys
rows = [l.rstrip("\n").split("\t") for l in open(sys.argv[1])]
failed = [r for r in rows if r[3] != "0"]
print(f"{len(rows)} pictures, {len(failed)} failed")
for r in failed:
    print(f"  FAIL {r[0]} {r[1]}x{r[2]} exit {r[3]} after {r[4]} s: {r[6]}")
def pct(xs, p):
    xs = sorted(xs)
    return xs[min(len(xs) - 1, int(round(p / 100 * (len(xs) - 1))))] if xs else float("nan")
small = [float(r[4]) for r in rows if int(r[1]) * int(r[2]) <= 2560 * 1440]
large = [float(r[4]) for r in rows if int(r[1]) * int(r[2]) > 2560 * 1440]
for label, xs in (("up to 2560x1440", small), ("larger", large)):
    if xs:
        print(f"{label}: {len(xs)} pictures, p50 {pct(xs, 50):.2f} s, p99 {pct(xs, 99):.2f} s, max {max(xs):.2f} s")
slowest = sorted(rows, key=lambda r: -float(r[4]))[:5]
print("slowest: " + ", ".join(f"{r[0]} {r[1]}x{r[2]} {r[4]} s" for r in slowest))
print(f"largest memory: {max(int(r[5]) for r in rows) // 1024} MB")
EOF
