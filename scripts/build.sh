#!/usr/bin/env bash
# Configures and builds into build/ (or $VORNTIDE_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VORNTIDE_BUILD_DIR:-build}
jobs=${VORNTIDE_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"
