#!/usr/bin/env bash
# Installs what is missing, builds, starts the local stand-in cloud service and runs the application on
# it; the stand-in stops when the application ends. With VORNTIDE_WEB_URL or VORNTIDE_API_URL already
# set, the application uses that service instead and no stand-in is started.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
bash scripts/install-url-handler.sh
bin=${VORNTIDE_BUILD_DIR:-build}/bin

if [ -z "${VORNTIDE_WEB_URL:-}${VORNTIDE_API_URL:-}" ]; then
    state=$(mktemp -d "${TMPDIR:-/tmp}/vorntide-cloud.XXXXXX")
    "$bin/vorntide-cloud" --port-file "$state/ports" --log "$state/requests.log" >"$state/out" 2>"$state/err" &
    cloud=$!
    trap 'kill "$cloud" 2>/dev/null || true; wait "$cloud" 2>/dev/null || true; rm -rf "$state"' EXIT
    for _ in $(seq 100); do
        [ -s "$state/ports" ] && break
        kill -0 "$cloud" 2>/dev/null || { cat "$state/err" >&2; echo "vorntide-cloud did not start" >&2; exit 1; }
        sleep 0.1
    done
    [ -s "$state/ports" ] || { echo "vorntide-cloud did not report its ports" >&2; exit 1; }
    export VORNTIDE_WEB_URL="http://127.0.0.1:$(sed -n 's/^web=//p' "$state/ports")"
    export VORNTIDE_API_URL="http://127.0.0.1:$(sed -n 's/^api=//p' "$state/ports")"
    echo "stand-in cloud service: web $VORNTIDE_WEB_URL, api $VORNTIDE_API_URL"
fi

"$bin/vorntide" "$@"
