#!/usr/bin/env bash
# --output-language-check against the stand-in as the isolated stream server: the language states of
# the HUD model, the figure headings, a live session per scenario (with synthetic Chinese speech,
# cancelled, a service without the language capability, and services that do not honour the language),
# and the HUD scenario clicking the real overlay under a display.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
desktop_start
cloud_start
export DUZIVO_STREAM_URL="ws://127.0.0.1:$CLOUD_API_PORT/api/dovrin/stream"
root=$(mktemp -d /tmp/vorn-output-check-XXXXXX)
E2E_CLEAN_ROOT=$root
trap 'rm -rf "$E2E_CLEAN_ROOT"; e2e_cleanup' EXIT
mkdir -m 700 "$root/home" "$root/account"
cloud_sign_in "$root/account"
export CFFIXED_USER_HOME=$root/home DADIDU_DADUZED_ODO=$root/account

espeak-ng -v cmn -s 160 -w "$E2E_TMP/zh.wav" "把这个按钮改成蓝色" || fail "espeak-ng failed"
sox "$E2E_TMP/zh.wav" -r 24000 -c 1 -b 16 -e signed-integer -t raw "$root/real-synthetic.pcm" || fail "sox failed"

check() {  # check SCENARIO EXPECTED_STATUS: runs the mode without a display, prints its output
    local out rc
    set +e
    out=$(DISPLAY= "$BIN/vorntide" --output-language-check "$root" "$1" 2>/dev/null)
    rc=$?
    set -e
    [ "$rc" = "$2" ] || fail "$1: status $rc, expected $2: $out"
    printf '%s\n' "$out"
}
last_json() { python3 -c 'import json,sys; d=json.loads(sys.stdin.read().strip().splitlines()[-1]); print(d.get(sys.argv[1]))' "$1"; }

out=$(check real_zh 0)
[ "$(last_json checks <<<"$out")" = 19 ] || fail "real_zh: $out"
[ "$(last_json output_lang <<<"$out")" = zh-Hans ] || fail "real_zh language: $out"
[ "$(tail -n1 <<<"$out")" = "$(cat "$root/result.json")" ] || fail "the printed JSON is not result.json"
for f in figure-en.png figure-zh-Hans.png; do
    [ "$(identify -format '%wx%h' "$root/$f")" = 512x320 ] || fail "$f is not 512 x 320"
done
out=$(check cancel 0)
[ "$(last_json checks <<<"$out")" = 16 ] || fail "cancel: $out"

# A service that does not honour the language: with it, every failure scenario passes; without it, fails.
out=$(check unusable 1)
[ "$(tail -n1 <<<"$out")" = "FAIL failure_must_not_return_text" ] || fail "unusable on a normal service: $out"
# Each with speech, so that the text comes back and only the stand-in's fault can fail the session:
# the app names the language as the reason, and the stand-in's result carried that scenario's fault.
declare -A fault=(
    [wrong_target]='r["output_lang"] == "ja"'
    [missing_status]='"output_status" not in r'
    [unusable]='r["usable"] is False'
    [degraded]='r["degraded"] is True'
    [explicit_failure]='r["output_status"] == "failed" and r["usable"] is False'
)
last_result() { grep '"kind":"ws_sent"' "$CLOUD_LOG" | grep '"type":"result"' | tail -1; }
for s in wrong_target missing_status unusable degraded explicit_failure; do
    cloud_scenario "$s"
    out=$(check "$s" 0)
    [ "$(last_json checks <<<"$out")" = 18 ] || fail "$s: $out"
    grep -qx 'TEST_RESULT_FAILURE output_language_failed' <<<"$out" || fail "$s: not failed for the language: $out"
    python3 -c "import json,sys; r=json.loads(sys.argv[1])['frame']; sys.exit(not (r['text'].strip() and ${fault[$s]}))" "$(last_result)" \
        || fail "$s: the stand-in's result: $(last_result)"
done
mv "$root/real-synthetic.pcm" "$E2E_TMP/"
cloud_scenario legacy
out=$(check legacy 0)
[ "$(last_json checks <<<"$out")" = 17 ] || fail "legacy: $out"
cloud_scenario normal

# The HUD scenario on the display: 24 probes, no key window, no mark.
out=$("$BIN/vorntide" --output-language-check "$root" hud 2>/dev/null) || fail "hud exited $?: $out"
[ "$(last_json hit_checks <<<"$out")" = 24 ] || fail "hud: $out"
[ "$(last_json key_window_acquired <<<"$out")" = False ] || fail "hud took the key window: $out"
[ "$(last_json canvas_marks_created <<<"$out")" = 0 ] || fail "hud made a mark: $out"
[ -s "$root/hud-result.json" ] || fail "no hud-result.json"

# A root outside the shared temporary folder: status 2 and silent.
elsewhere=$(mktemp -d "$E2E_TMP/vorn-output-check-XXXXXX")
set +e
out=$(DISPLAY= "$BIN/vorntide" --output-language-check "$elsewhere" real_zh 2>&1)
rc=$?
set -e
[ "$rc" = 2 ] && [ -z "$out" ] || fail "a root elsewhere gave $rc: $out"
echo "output language check: ok"
