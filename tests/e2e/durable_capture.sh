#!/usr/bin/env bash
# A capture on the durable path, as a person makes it: the account offers durable operations, so the
# speech goes to the stand-in as an operation whose result is claimed over HTTP, kept in the result
# journal and pasted exactly once. Then the same with every scripted fault of the stand-in, with the
# stand-in restarted while it works on a result, and with an operation that fails.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/durable_app.sh"
STATE="$E2E_TMP/cloud-state"
capture_scene durable normal --state-dir "$STATE"
start_app

records() { [ -f "$HISTORY" ] && wc -l <"$HISTORY" || echo 0; }
# How long a capture's record may take: the app waits up to 120 s for a durable result before it
# records a fallback, and on a busy machine the stand-in's recognition alone takes tens of seconds.
RESULT_WAIT=130
# The editor's text now, lines joined by blanks.
content() { grep '^content: ' "$EDITOR_LOG" | tail -1; }
# Figure n's label appears exactly once in the editor, followed by text.
pasted_once() {
    local n=$1 c
    c=$(content)
    [ "$(grep -o "图$n " <<<"$c" | wc -l)" = 1 ] && grep -q "图$n [^ ]" <<<"$c"
}
last_op() { tail -1 "$HISTORY" | sed -n 's/.*"credit_operation_id":"\([^"]*\)".*/\1/p'; }
entry() { cat "$JOURNAL/$1.json"; }
# Health probes the app (not curl) has sent to the stand-in.
app_probes() { grep -F '/v1/health' "$CLOUD_LOG" 2>/dev/null | grep -vc 'curl/' || true; }
# The stand-in again on its ports, with the state it kept.
restart_cloud() {
    "$BIN/vorntide-cloud" --web-port "$CLOUD_WEB_PORT" --api-port "$CLOUD_API_PORT" --log "$CLOUD_LOG" --state-dir "$STATE" \
        >>"$E2E_TMP/cloud.out" 2>>"$E2E_TMP/cloud.err" &
    CLOUD_PID=$!
    E2E_PIDS+=($CLOUD_PID)
    wait_for "curl -sf '$VORNTIDE_WEB_URL/v1/health' >/dev/null" 10 || fail "the stand-in did not come back"
}
# A capture under a scripted fault: the text still arrives exactly once and the record is clean.
fault_capture() {  # name, n, [capture's arguments]
    local name=$1 n=$2 before
    shift 2
    before=$(records)
    capture "${@:-3}"
    wait_for "[ \$(records) -gt $before ]" $RESULT_WAIT || fail "$name: no history line: $(tail -5 "$LOG")"
    wait_for "pasted_once $n" 15 || fail "$name: figure $n's text is not in the editor once: $(content) / $(tail -1 "$HISTORY") / $(tail -4 "$LOG")"
    local line op
    line=$(tail -1 "$HISTORY")
    op=$(last_op)
    [ -n "$op" ] || fail "$name: the record names no operation: $line"
    grep -q '"fallback"' <<<"$line" && fail "$name: the record has a fallback: $line"
    entry "$op" | grep -q '"paste":"completed"' || fail "$name: the entry's paste is not completed: $(entry "$op")"
    [ "$(grep -c "\"path\":\"/v1/credits/operations/$op/claim\"" "$CLOUD_LOG")" -ge 1 ] || fail "$name: no claim"
    shot "$name"
    echo "ok $name"
}

# The plain durable capture.
capture 3
wait_for "[ \$(records) -ge 1 ]" $RESULT_WAIT || fail "no history line: $(tail -5 "$LOG")"
wait_for "pasted_once 1" 15 || fail "the labelled text is not in the editor once: $(content) / $(tail -1 "$HISTORY") / $(tail -3 "$LOG")"
grep -q '^paste formats=.*image/png' "$EDITOR_LOG" || fail "no figure in the editor"
shot first-editor
line=$(tail -1 "$HISTORY")
grep -q '"pasted":"图1\\n[^"]' <<<"$line" || fail "the record's text is not the label and the text: $line"
grep -q '"fallback"' <<<"$line" && fail "the durable capture has a fallback: $line"
OP=$(last_op)
[ -n "$OP" ] || fail "the record names no durable operation: $line"
start=$(grep '"kind":"ws_text"' "$CLOUD_LOG" | grep '"type":"start"' | tail -1)
for field in '"credit_metering_v1":true' '"durable_delivery_v1":true' '"audio_rate":24000' '"max_audio_samples":7200000'; do
    grep -q "$field" <<<"$start" || fail "the start message lacks $field: $start"
done
[ "$(grep -c "\"path\":\"/v1/credits/operations/$OP/claim\"" "$CLOUD_LOG")" = 1 ] || fail "not exactly one claim"
[ "$(grep -c "\"path\":\"/v1/credits/operations/$OP/ack\"" "$CLOUD_LOG")" = 1 ] || fail "not exactly one ack"
entry "$OP" | grep -q '"paste":"completed"' || fail "the entry is not completed: $(entry "$OP")"
entry "$OP" | grep -q '"acknowledged":true' || fail "the entry is not acknowledged: $(entry "$OP")"
[ "$(stat -c %a "$JOURNAL")" = 700 ] && [ "$(stat -c %a "$JOURNAL/$OP.json")" = 600 ] || fail "the journal is not private"
echo "ok first"

n=2
# The stand-in drops the socket once it has 2 s of the recording, which ends the capture: the key
# comes up soon after, as a person's would, so figure and text can still be pasted. The fault is
# switched on once the box is drawn: on a busy machine the drawing can take longer than those 2 s.
fault_capture drop-mid-stream $n ends drop-mid-stream
n=$((n + 1))
for fault in duplicate-result lost-claim-reply ack-fails slow-result; do
    cloud_scenario "$fault"
    fault_capture "$fault" $n
    n=$((n + 1))
done

# The stand-in restarted while it makes the result: the restarted one finishes it from the kept audio.
cloud_scenario slow-result
before=$(records)
processing=$(lines_with '"type":"processing"' "$CLOUD_LOG")
capture 3
wait_for "[ \$(lines_with '\"type\":\"processing\"' '$CLOUD_LOG') -gt $processing ]" 20 || fail "no processing event"
kill "$CLOUD_PID"; wait "$CLOUD_PID" 2>/dev/null || true
restart_cloud
wait_for "[ \$(records) -gt $before ]" $RESULT_WAIT || fail "restart: no history line: $(tail -5 "$LOG")"
wait_for "pasted_once $n" 15 || fail "restart: the text is not in the editor once: $(content)"
grep -q '"fallback"' <<<"$(tail -1 "$HISTORY")" && fail "restart: the record has a fallback: $(tail -1 "$HISTORY")"
echo "ok restart"
n=$((n + 1))

# The stand-in killed while the key is held, and back with its state five seconds later: the capture
# ends when its connection breaks, the restarted stand-in makes the text from the audio it received,
# and the text reaches the editor once; the record exists and the recovery sheet holds nothing that
# stays "processing".
cloud_scenario normal
before=$(records)
focus_window "$EDITOR_WIN" "the editor"
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
hold_capture --keep $((X + 20)) $((Y + 20)) 220 36 2.5
kill -9 "$CLOUD_PID"; wait "$CLOUD_PID" 2>/dev/null || true
wait_for "! overlay_shown" 10 || fail "the capture went on after its connection broke"
xdotool keyup Alt_L
sleep 5  # the service stays away for five seconds
probes=$(app_probes)
restart_cloud
wait_for "[ \$(records) -gt $before ]" $RESULT_WAIT || fail "service killed: no history line: $(tail -5 "$LOG")"
wait_for "pasted_once $n" 15 || fail "service killed: the text is not in the editor once: $(content) / $(tail -1 "$HISTORY") / $(tail -4 "$LOG")"
grep -q '"fallback"' <<<"$(tail -1 "$HISTORY")" && fail "service killed: the record has a fallback: $(tail -1 "$HISTORY")"
OP=$(last_op)
entry "$OP" | grep -q '"paste":"completed"' || fail "service killed: the entry's paste is not completed: $(entry "$OP")"
shot service-killed
# The app counts itself offline since the connection broke, until its next probe finds the service
# back (two seconds after a failure): the next capture waits for that probe, as a user's would.
wait_for "[ \$(app_probes) -gt $probes ]" 20 || true
echo "ok service killed while held"
n=$((n + 1))

# An operation that fails on the service: no text, and the record says why.
cloud_scenario operation-fails
before=$(records)
capture 3
wait_for "[ \$(records) -gt $before ]" $RESULT_WAIT || fail "operation-fails: no history line"
tail -1 "$HISTORY" | grep -q '"fallback":"credit_result_failed"' || fail "operation-fails: $(tail -1 "$HISTORY")"
shot operation-fails
echo "PASS durable capture"
