# Sourced by end-to-end scenarios after desktop.sh (or on its own after setting up E2E_TMP/E2E_PIDS):
# starts the stand-in cloud service on free loopback ports.
#   cloud_start [scenario]   sets CLOUD_WEB_PORT, CLOUD_API_PORT, CLOUD_LOG and exports
#                            VORNTIDE_WEB_URL / VORNTIDE_API_URL for the application.
#   cloud_scenario NAME      switches the running service to another scripted scenario.

cloud_start() {
    local scenario=${1:-normal}
    local ports="$E2E_TMP/cloud.ports"
    CLOUD_LOG="$E2E_TMP/cloud.log"
    rm -f "$ports"
    "$BIN/vorntide-cloud" --port-file "$ports" --log "$CLOUD_LOG" --scenario "$scenario" \
        >"$E2E_TMP/cloud.out" 2>"$E2E_TMP/cloud.err" &
    E2E_PIDS+=($!)
    wait_for "[ -s '$ports' ]" 10 || fail "vorntide-cloud did not start: $(cat "$E2E_TMP/cloud.err")"
    CLOUD_WEB_PORT=$(sed -n 's/^web=//p' "$ports")
    CLOUD_API_PORT=$(sed -n 's/^api=//p' "$ports")
    export VORNTIDE_WEB_URL="http://127.0.0.1:$CLOUD_WEB_PORT"
    export VORNTIDE_API_URL="http://127.0.0.1:$CLOUD_API_PORT"
}

cloud_scenario() {
    curl -sf -X POST -d "{\"name\":\"$1\"}" "http://127.0.0.1:$CLOUD_API_PORT/_control/scenario" >/dev/null \
        || fail "cannot switch the stand-in to scenario $1"
}
