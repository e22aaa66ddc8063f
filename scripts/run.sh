#!/usr/bin/env bash
# Installs what is missing, builds, starts the local stand-in cloud service and runs the application on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build=${VORNTIDE_BUILD_DIR:-build}
exec "$build/bin/vorntide" "$@"
