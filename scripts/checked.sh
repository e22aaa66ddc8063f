#!/usr/bin/env bash
# The checked build: the unit tests and the fuzz targets built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-checked/ (or $VORNTIDE_CHECKED_DIR), the unit tests run (the
# end-to-end scenarios stay on the normal build), then each fuzz target for a while on its corpus.
# Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VORNTIDE_CHECKED_DIR:-build-checked}
jobs=${VORNTIDE_JOBS:-$(nproc)}
root=$PWD
source scripts/sanitizer-env.sh

start=$(date +%s)
# -O1 with line tables only: half the compile time of -O2 -g, and reports still name file and line.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVORNTIDE_FUZZ=ON "$@" >/dev/null
cmake --build "$build" -j "$jobs" --target unit_tests fuzz_targets
built=$(date +%s)
echo "checked build: $((built - start)) s"

(cd "$build" && bash "$root/scripts/ctest-retry.sh" --output-on-failure --timeout 900 -LE e2e -j "${VORNTIDE_TEST_JOBS:-$(nproc)}")
tested=$(date +%s)
echo "checked unit tests: $((tested - built)) s"

bash scripts/fuzz.sh "$build" "${VORNTIDE_FUZZ_SECONDS:-20}"
echo "fuzzing: $(($(date +%s) - tested)) s"
