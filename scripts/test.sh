#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, off-screen widget and end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build=${VORNTIDE_BUILD_DIR:-build}
root=$PWD
cd "$build"
bash "$root/scripts/ctest-retry.sh" --output-on-failure --timeout 600 -j "${VORNTIDE_TEST_JOBS:-$(nproc)}" "$@"
