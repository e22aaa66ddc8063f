#!/usr/bin/env bash
# --credit-native-check's live runs against an isolated stand-in: five minutes of synthetic speech in
# each direction through the recording connection (the stand-in stops it at 7,200,000 samples, the
# result comes back by recovery alone and is inserted once), the stand-in restarted and the results
# restored from the journal without a second paste; meanwhile, against a second stand-in, three minutes
# through the capture's stream adapter. One-second recordings fail both directions without streaming.
# About six minutes.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
source "$(dirname "$0")/lib/synthetic_speech.sh"
export XDG_DATA_HOME="$HOME/data" XDG_CONFIG_HOME="$HOME/config"
DIR="$E2E_TMP/in" OUT="$E2E_TMP/out" SHORT="$E2E_TMP/short" STATE="$E2E_TMP/cloud-state"
# The adapter run's own inputs, output, account folder and settings: it runs beside the native run.
ADIR="$E2E_TMP/adapter-in" AOUT="$E2E_TMP/adapter-out" AHOME="$E2E_TMP/adapter-home"
mkdir -p "$DIR" "$OUT" "$SHORT" "$ADIR" "$AOUT" "$AHOME/config"
mkdir -m 700 "$E2E_TMP/account" "$AHOME/account"
export DADIDU_DADUZED_ODO="$E2E_TMP/account"
EXPIRES=$(date -u -d '+1 hour' +%Y-%m-%dT%H:%M:%S.000Z)
session() {  # session DIR URL TOKEN
    (umask 077; printf '{"base_url":"%s","token":"%s","expires_at":"%s"}' "$2" "$3" "$EXPIRES" >"$1/session.json")
}

cloud_start normal --isolated --state-dir "$STATE"
cloud_sign_in
TOKEN=$(cat "$XDG_DATA_HOME/Dovrin/license_token")
for d in "$DIR" "$SHORT"; do session "$d" "$VORNTIDE_WEB_URL" "$TOKEN"; done
# The adapter run's stand-in.
"$BIN/vorntide-cloud" --port-file "$E2E_TMP/adapter.ports" --log "$E2E_TMP/adapter-cloud.log" --isolated \
    --state-dir "$E2E_TMP/adapter-cloud-state" >/dev/null 2>"$E2E_TMP/adapter-cloud.err" &
E2E_PIDS+=($!)
wait_for "[ -s '$E2E_TMP/adapter.ports' ]" 10 || fail "the adapter run's stand-in did not start: $(cat "$E2E_TMP/adapter-cloud.err")"
ADAPTER_URL="http://127.0.0.1:$(sed -n 's/^web=//p' "$E2E_TMP/adapter.ports")"
VORNTIDE_WEB_URL=$ADAPTER_URL cloud_sign_in "$AHOME/signed-in"
session "$ADIR" "$ADAPTER_URL" "$(cat "$AHOME/signed-in/license_token")"

check() { "$BIN/vorntide" --credit-native-check "$@"; }
result() { python3 -c "import json,sys; r=json.load(open(sys.argv[1])); print($2)" "$1"; }

# One-second recordings: each direction fails on its input before any connection.
for label in zh en; do synthetic_speech "$label" 1 "$SHORT/synthetic-$label-300.wav"; done
mkdir -p "$E2E_TMP/short-out"
set +e
out=$(check "$SHORT" "$E2E_TMP/short-out" --stream-300); status=$?
set -e
[ "$status" = 1 ] || fail "1 s recordings: status $status: $out"
[ "$(tail -1 <<<"$out")" = "FAIL native isolated credit 300s streams" ] || fail "1 s recordings: $out"
[ "$(result "$E2E_TMP/short-out/stream-result.json" "[(c['passed'], c['failure_code']) for c in r['cases']]")" = "[(False, 0), (False, 0)]" ] \
    || fail "1 s cases: $(cat "$E2E_TMP/short-out/stream-result.json")"
echo "ok one-second recordings"

for label in zh en; do
    synthetic_speech "$label" 300 "$DIR/synthetic-$label-300.wav"
    synthetic_speech "$label" 180 "$ADIR/synthetic-$label-180.wav"
done

# The native run: the stand-in stops each recording at its cap, the socket is closed while it
# processes, and recovery alone brings the result back.
started=$(date +%s)
check "$DIR" "$OUT" --stream-300 >"$E2E_TMP/native.out" &
NATIVE=$!
E2E_PIDS+=($NATIVE)
# The adapter run: the capture's own stream adapter stops at its admitted limit. It starts once both
# native directions stream: each run's key press gives the key a second to arm, which a busy machine
# may not leave it while the other run reads its speech.
wait_for "[ \$(grep -c '^STAGE native .* start_sent$' '$E2E_TMP/native.out') = 2 ] || ! kill -0 $NATIVE" 60 \
    || fail "the native run did not start streaming: $(cat "$E2E_TMP/native.out")"
(
    export DADIDU_DADUZED_ODO="$AHOME/account" XDG_CONFIG_HOME="$AHOME/config" XDG_DATA_HOME="$AHOME/data"
    started=$(date +%s)
    status=0
    check "$ADIR" "$AOUT" --stream-180 --credit-point-adapter --native-duration 180 >"$E2E_TMP/adapter.out" || status=$?
    echo "adapter run: $(( $(date +%s) - started )) s, status $status"
) &
ADAPTER=$!
E2E_PIDS+=($ADAPTER)
status=0
wait "$NATIVE" || status=$?
out=$(cat "$E2E_TMP/native.out")
[ "$status" = 0 ] || fail "native run failed: $out $(cat "$OUT/stream-result.json" 2>/dev/null)"
echo "native run: $(( $(date +%s) - started )) s"
[ "$(tail -1 <<<"$out")" = "PASS native isolated credit 300s streams" ] || fail "native: $out"
for label in zh en; do
    for line in "STAGE native $label synthetic_pcm_valid" "STAGE native $label key_active=true" "STAGE native $label start_sent" \
        "STREAM native $label 60s" "STREAM native $label 240s"; do
        grep -qx "$line" <<<"$out" || fail "native: no line '$line'"
    done
done
[ "$(result "$OUT/stream-result.json" "[c['local_editor_insertions'] for c in r['cases']]")" = "[1, 1]" ] || fail "native: not inserted once"
[ "$(result "$OUT/stream-result.json" "r['streamed_new_300s_audio'] and not r['streamed_new_180s_audio']")" = True ] || fail "native flags"
for op in $(result "$OUT/stream-result.json" "' '.join(c['operation_id'] for c in r['cases'])"); do
    grep '"type":"recording_stopped"' "$CLOUD_LOG" | grep "$op" | grep -q '"audio_samples":7200000' \
        || fail "the stand-in did not stop $op at 7,200,000 samples"
done
result "$OUT/stream-result.json" "'\n'.join('native %s: send %.1f s, stop to result %.1f s, %d status queries, samples %d' % (c['source'], c['send_seconds'], c['stop_to_result_seconds'], c['status_polls'], c['samples']) for c in r['cases'])"

# The stand-in restarted on the same ports and state: the completed results come back from the
# journal and the paste gate stays shut.
kill "$CLOUD_PID"; wait "$CLOUD_PID" 2>/dev/null || true
"$BIN/vorntide-cloud" --web-port "$CLOUD_WEB_PORT" --api-port "$CLOUD_API_PORT" --log "$CLOUD_LOG" --state-dir "$STATE" --isolated \
    >>"$E2E_TMP/cloud.out" 2>>"$E2E_TMP/cloud.err" &
CLOUD_PID=$!
E2E_PIDS+=($CLOUD_PID)
wait_for "curl -sf '$VORNTIDE_WEB_URL/health'" 10 || fail "the stand-in did not come back"
out=$(check "$DIR" "$OUT" --resume-completed) || fail "restart run failed: $out"
[ "$(tail -1 <<<"$out")" = "PASS native isolated credit prior real-model recovery" ] || fail "restart: $out"
[ "$(grep -c '"duplicate_paste_blocked": true' "$OUT/restart-result.json")" = 2 ] || fail "restart: $(cat "$OUT/restart-result.json")"
echo "ok restart"

wait "$ADAPTER"
out=$(cat "$E2E_TMP/adapter.out")
[ "$(tail -1 <<<"$out")" = "PASS native isolated credit 180s streams" ] || fail "adapter: $out $(cat "$AOUT/stream-result.json" 2>/dev/null)"
for label in zh en; do
    for line in "STAGE actual adapter $label begin" "STREAM actual adapter $label 60s" "STREAM actual adapter $label 120s"; do
        grep -qx "$line" <<<"$out" || fail "adapter: no line '$line'"
    done
    grep -q "STREAM actual adapter $label 180s" <<<"$out" && fail "adapter: a progress line past the audio"
done
[ "$(result "$AOUT/stream-result.json" "[(c['local_editor_insertions'], c['admitted_sample_limit']) for c in r['cases']]")" = "[(1, 4320000), (1, 4320000)]" ] \
    || fail "adapter cases: $(cat "$AOUT/stream-result.json")"
result "$AOUT/stream-result.json" "'\n'.join('adapter %s: send %.1f s, stop to result %.1f s, samples %d, dimensions %s' % (c['source'], c['send_seconds'], c['stop_to_result_seconds'], c['samples'], c['dimensions_preserved']) for c in r['cases'])"
echo "PASS credit native live"
