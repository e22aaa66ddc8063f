# Sourced by end-to-end scenarios after desktop.sh (or on its own after setting up E2E_TMP/E2E_PIDS):
# starts the stand-in cloud service on free loopback ports.
#   cloud_start [scenario [options...]]   sets CLOUD_WEB_PORT, CLOUD_API_PORT, CLOUD_LOG and exports
#                            VORNTIDE_WEB_URL / VORNTIDE_API_URL for the application.
#   cloud_scenario NAME      switches the running service to another scripted scenario.

cloud_start() {
    local scenario=${1:-normal}
    shift || true
    local ports="$E2E_TMP/cloud.ports"
    CLOUD_LOG="$E2E_TMP/cloud.log"
    rm -f "$ports"
    "$BIN/vorntide-cloud" --port-file "$ports" --log "$CLOUD_LOG" --scenario "$scenario" "$@" \
        >"$E2E_TMP/cloud.out" 2>"$E2E_TMP/cloud.err" &
    CLOUD_PID=$!
    E2E_PIDS+=($CLOUD_PID)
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

# Signs the application in against the running stand-in as the browser sign-in would: a login code
# for a fresh device identity, exchanged with its proof key; writes the device and token files
# (0600 in a 0700 folder) under $XDG_DATA_HOME/Dovrin (or $HOME/.local/share/Dovrin), or into the
# account folder given as $1.
cloud_sign_in() {
    local dir="${1:-${XDG_DATA_HOME:-$HOME/.local/share}/Dovrin}" device verifier challenge code token
    device=$(cat /proc/sys/kernel/random/uuid)
    verifier=$(head -c 48 /dev/urandom | base64 | tr '+/' '-_' | tr -d '=\n')
    challenge=$(printf '%s' "$verifier" | openssl dgst -sha256 -binary | base64 | tr '+/' '-_' | tr -d '=\n')
    code=$(curl -s -o /dev/null -w '%{redirect_url}' \
        "$VORNTIDE_WEB_URL/login?device_id=$device&state=e2e&code_challenge=$challenge" | sed -n 's/.*[?&]code=\([^&]*\).*/\1/p')
    [ -n "$code" ] || fail "the stand-in gave no sign-in code"
    token=$(curl -sf -X POST -H 'Content-Type: application/json' \
        -d "{\"code\":\"$code\",\"device_id\":\"$device\",\"code_verifier\":\"$verifier\"}" \
        "$VORNTIDE_WEB_URL/v1/auth/exchange" | sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
    [ -n "$token" ] || fail "the stand-in did not exchange the sign-in code"
    (umask 077; mkdir -p "$dir"; printf '%s' "$device" >"$dir/device_id"; printf '%s' "$token" >"$dir/license_token")
}
