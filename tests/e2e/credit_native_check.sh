#!/usr/bin/env bash
# --credit-native-check against an isolated stand-in: the refusals (no account test folder, a session
# file others may read, a server that does not declare itself isolated, a bad duration), the claim
# that ends the process before its result is saved, the recovery that claims again under the same
# delivery, the restart that refuses a second paste of a result already pasted, and the inspection
# that reads every result back and pairs it with its figure.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
export XDG_DATA_HOME="$HOME/data" XDG_CONFIG_HOME="$HOME/config"
DIR="$E2E_TMP/in" OUT="$E2E_TMP/out" ODO="$E2E_TMP/account"
mkdir -p "$DIR" "$OUT" "$ODO"
chmod 700 "$ODO"

cloud_start normal --isolated --state-dir "$E2E_TMP/cloud-state"
cloud_sign_in
TOKEN=$(cat "$XDG_DATA_HOME/Dovrin/license_token")
EXPIRES=$(date -u -d '+1 hour' +%Y-%m-%dT%H:%M:%S.000Z)
(umask 077; printf '{"base_url":"%s","token":"%s","expires_at":"%s"}' "$VORNTIDE_WEB_URL" "$TOKEN" "$EXPIRES" >"$DIR/session.json")

# Two finished operations of "earlier real-model runs", and the files that name them.
seed() {
    curl -sf -X POST -H 'Content-Type: application/json' \
        -d "{\"text\":\"$2\",\"raw\":\"$2\",\"output_lang\":\"$1\",\"audio_samples\":7195000,\"token\":\"$TOKEN\"}" \
        "$VORNTIDE_WEB_URL/_control/credits/seed" | sed -n 's/.*"operation_id":"\([^"]*\)".*/\1/p'
}
ZH=$(seed zh-Hans "把 VornTide 的按钮改成蓝色 ① ② ③ 72")
EN=$(seed en "Make the VornTide button blue ① ② ③ 72")
[ -n "$ZH" ] && [ -n "$EN" ] || fail "the stand-in did not seed"
printf '{"operation_id":"%s","target":"zh-Hans","text":"把 VornTide 的按钮改成蓝色 ① ② ③ 72"}' "$ZH" >"$DIR/zh-synthetic-result.json"
printf '{"operation_id":"%s","target":"en","text":"Make the VornTide button blue ① ② ③ 72"}' "$EN" >"$DIR/en-synthetic-result.json"

check() { "$BIN/vorntide" --credit-native-check "$DIR" "$OUT" "$@"; }
REFUSED="FAIL native isolated credit check: invalidTest (no private payload logged)"

# Refusals.
out=$(check) && fail "ran without an account test folder"
[ "$out" = "$REFUSED" ] || fail "without DADIDU_DADUZED_ODO: $out"
export DADIDU_DADUZED_ODO="$ODO"
chmod 644 "$DIR/session.json"
out=$(check) && fail "ran with a session file others may read"
[ "$out" = "$REFUSED" ] || fail "0644 session: $out"
chmod 600 "$DIR/session.json"
set +e
out=$(check --native-duration 200); status=$?
set -e
[ "$status" = 2 ] && [ -z "$out" ] || fail "--native-duration 200: status $status, output: $out"

# A stand-in that does not declare itself isolated is refused.
OPEN_PORTS="$E2E_TMP/open.ports"
"$BIN/vorntide-cloud" --port-file "$OPEN_PORTS" >/dev/null 2>&1 &
E2E_PIDS+=($!)
wait_for "[ -s '$OPEN_PORTS' ]" 10 || fail "the second stand-in did not start"
OPEN_URL="http://127.0.0.1:$(sed -n 's/^web=//p' "$OPEN_PORTS")"
mkdir -p "$E2E_TMP/open"
(umask 077; sed "s#$VORNTIDE_WEB_URL#$OPEN_URL#" "$DIR/session.json" >"$E2E_TMP/open/session.json")
out=$("$BIN/vorntide" --credit-native-check "$E2E_TMP/open" "$OUT") && fail "ran against a stand-in that is not isolated"
[ "$out" = "$REFUSED" ] || fail "not isolated: $out"

# The claim that ends the process before its result is saved.
set +e
out=$(check --crash-after-claim); status=$?
set -e
[ "$status" = 87 ] || fail "--crash-after-claim: status $status: $out"
[ "$(tail -1 <<<"$out")" = "TEST intentional native exit after claim before local result save" ] || fail "crash line: $out"
[ ! -e "$OUT/recovery-result.json" ] || fail "the crash run wrote a result file"

# The recovery: the claimed-but-unsaved result comes back under the same delivery.
out=$(check) || fail "recovery run failed: $out"
[ "$(tail -1 <<<"$out")" = "PASS native isolated credit prior real-model recovery" ] || fail "recovery: $out"
claims=$(grep "\"path\":\"/v1/credits/operations/$ZH/claim\"" "$CLOUD_LOG" | grep -o '"delivery_id":"[^"]*"' | sort -u | wc -l)
[ "$claims" = 1 ] || fail "the recovery claimed under another delivery"
[ "$(grep -c "\"path\":\"/v1/credits/operations/$ZH/claim\"" "$CLOUD_LOG")" = 2 ] || fail "not claimed twice"
grep -q '"prior_model_result_native_recovery": true' "$OUT/recovery-result.json" || fail "no recovery case"
grep -q '"samples": 7195000' "$OUT/recovery-result.json" || fail "no sample count"

# The restart after a completed paste (as a stream run leaves it): the second paste is refused.
JOURNAL="$OUT/journal/$(printf '%s' isolated-real-model | sha256sum | cut -d' ' -f1)"
for op in $ZH $EN; do
    python3 - "$JOURNAL/$op.json" <<'PY'
import json, sys
e = json.load(open(sys.argv[1])); e["paste"] = "completed"
open(sys.argv[1], "w").write(json.dumps(e, separators=(",", ":")))
PY
done
printf '{"cases":[{"operation_id":"%s","passed":true,"target":"zh-Hans"},{"operation_id":"%s","passed":true,"target":"en"},{"operation_id":"%s","passed":false}]}' \
    "$ZH" "$EN" "$(cat /proc/sys/kernel/random/uuid)" >"$OUT/stream-result.json"
out=$(check --resume-completed) || fail "restart run failed: $out"
[ "$(tail -1 <<<"$out")" = "PASS native isolated credit prior real-model recovery" ] || fail "restart: $out"
[ "$(grep -c '"duplicate_paste_blocked": true' "$OUT/restart-result.json")" = 2 ] || fail "no blocked paste: $(cat "$OUT/restart-result.json")"
# The inspection: each operation of the stream run read back from the service, claimed again with
# the same content, its text and figure paired on a private clipboard.
printf '{"cases":[{"operation_id":"%s","passed":true,"target":"zh-Hans"},{"operation_id":"%s","passed":true,"target":"en"}]}' \
    "$ZH" "$EN" >"$OUT/stream-result.json"
out=$(check --inspect-existing) || fail "inspection run failed: $out"
[ "$(tail -1 <<<"$out")" = "PASS native isolated credit prior real-model recovery" ] || fail "inspection: $out"
[ "$(grep -c '"local_image_text_pairing": true' "$OUT/inspection-result.json")" = 2 ] || fail "inspection: $(cat "$OUT/inspection-result.json")"
out=$(check --resume-completed --credit-point-adapter) || fail "adapter restart run failed: $out"
[ "$(grep -c '"local_image_text_pairing": true' "$OUT/restart-result.json")" = 2 ] || fail "adapter restart: $(cat "$OUT/restart-result.json")"
echo "PASS credit native check"
