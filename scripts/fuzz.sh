#!/usr/bin/env bash
# Runs every fuzz target of a checked build for SECONDS each, starting from its
# seed corpus in tests/fuzz/corpus/<name>. New inputs go to a scratch copy, never into the repository.
# A crash or sanitizer report leaves the input in <build>/fuzz-findings/ and fails the run.
# Usage: scripts/fuzz.sh [build folder] [seconds]; the build folder is made with
#   cmake -S . -B build-checked -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVORNTIDE_FUZZ=ON
#   cmake --build build-checked --target fuzz_targets
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-checked}")
seconds=${2:-20}
source scripts/sanitizer-env.sh
findings=$build/fuzz-findings
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings"

failed=()
for bin in "$build"/bin/fuzz_*; do
  name=${bin##*/fuzz_}
  mkdir -p "$scratch/$name"
  cp -r tests/fuzz/corpus/"$name"/. "$scratch/$name/" 2>/dev/null || true
  log=$findings/$name.log
  if (cd "$scratch" && "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -max_len=16384 \
        -artifact_prefix="$findings/$name-" -print_final_stats=1 "$scratch/$name" >"$log" 2>&1); then
    echo "fuzz $name: ok, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs"
  else
    echo "fuzz $name: FAILED (input and report in $findings)"
    tail -n 40 "$log"
    failed+=("$name")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz targets that failed: ${failed[*]}"; exit 1; }
