#!/usr/bin/env bash
# The two network-state check modes against the stand-in's health endpoint: a healthy answer, a 500,
# "ok": false, no answer at all, and refused invocations.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"

expect() {  # expect "<expected output>" <status> args...
    local want=$1 status=$2 out rc
    shift 2
    set +e
    out=$("$BIN/vorntide" "$@" 2>/dev/null)
    rc=$?
    set -e
    [ "$rc" = "$status" ] || fail "vorntide $* exited $rc, not $status (output: $out)"
    [ "$out" = "$want" ] || fail "vorntide $* printed '$out', not '$want'"
}

cloud_start
expect $'reachable=true\nmode=online' 0 --isolated-service-probe-check "$CLOUD_WEB_PORT"
expect $'path=connected\nmode=online' 0 --isolated-live-path-check "$CLOUD_WEB_PORT"

cloud_scenario health-500
expect $'reachable=false\nmode=offline' 0 --isolated-service-probe-check "$CLOUD_WEB_PORT"
expect $'path=connected\nmode=offline' 0 --isolated-live-path-check "$CLOUD_WEB_PORT"
cloud_scenario health-not-ok
expect $'reachable=false\nmode=offline' 0 --isolated-service-probe-check "$CLOUD_WEB_PORT"

# Nobody listening on the port.
closed=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
expect $'reachable=false\nmode=offline' 0 --isolated-service-probe-check "$closed"

# Refused invocations: status 2 and nothing printed.
for port in 0 65536 abc; do
    expect "" 2 --isolated-service-probe-check "$port"
    expect "" 2 --isolated-live-path-check "$port"
done
expect "" 2 --isolated-service-probe-check
DADIDU_DADUZED_ODO="$E2E_TMP/acct" expect "" 2 --isolated-live-path-check "$CLOUD_WEB_PORT"

probes=$(grep -c '"path":"/health"' "$CLOUD_LOG")
[ "$probes" -ge 5 ] || fail "the stand-in saw only $probes health probes"
echo "PASS net_path_check"
