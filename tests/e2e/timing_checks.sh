#!/usr/bin/env bash
# --cloud-test and --live-test against the stand-in: speech files replayed in real time, release-to-text
# timings printed, an unreadable file counted as not started, the audio paced like a live recording, and
# the isolated cancel-before-end mode ending with a cancel instead of an end.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
export QT_QPA_PLATFORM=offscreen DUZIVO_LANG=en
unset DUZIVO_STREAM_URL DUZIVO_STREAM_MOCK DUZIVO_CANCEL_BEFORE_END DOVR_PAUSE

cloud_start
account="$E2E_TMP/account"
cloud_sign_in "$account"
export DADIDU_DADUZED_ODO=$account

cd "$E2E_TMP"
espeak-ng -v en -s 160 -w said.wav "open the settings please" || fail "espeak-ng failed"
sox said.wav -r 16000 a.wav pad 0 3 trim 0 2.1 || fail "sox failed"
cp a.wav na.wav

out=$("$BIN/vorntide" --cloud-test a.wav missing.wav 2>/dev/null) || fail "cloud test exited $?"
echo "$out"
grep -qx '读不出 missing.wav 或没令牌' <<<"$out" || fail "no line for the missing file"
grep -Eq '^== a\.wav · 录音 2\.1 秒 · 松手到出字 [0-9]+ms · 松手 [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} · 原话 [0-9]+ 字 ' <<<"$out" \
    || fail "no timing block for a.wav"
grep -qx '== 汇总: 2 次, 云端成 1 次, 没成 1 次(没起来)' <<<"$out" || fail "summary line"
grep -Eq '^松手到出字 中位 -?[0-9]+ms, 最慢 [0-9]+ms, 最快 -1ms$' <<<"$out" || fail "release-to-text line"
grep -Eq '^上行\(发 end 到服务器收到\) 中位 -?[0-9]+ms 最慢 -?[0-9]+ms · 下行' <<<"$out" || fail "uplink/downlink line"

# Pacing: the audio frames of the stream span the recording, neither faster than real time nor late.
span=$(python3 - "$CLOUD_LOG" <<'PY'
import json, sys
at = [json.loads(l)["at_ms"] for l in open(sys.argv[1]) if '"kind":"ws_binary"' in l]
print(at[-1] - at[0] if at else -1)
PY
)
# First frame leaves after the first 0.1 s block, the last after 2.1 s: about 2000 ms apart.
[ "$span" -ge 1800 ] && [ "$span" -le 2600 ] || fail "audio frames spanned ${span} ms for 2.1 s of speech"
echo "pacing: frames spanned $span ms"

# Isolated cancel-before-end: a cancel and no end reach the stand-in.
: >"$CLOUD_LOG"
out=$(DUZIVO_STREAM_URL="ws://127.0.0.1:$CLOUD_API_PORT/api/dovrin/stream" DUZIVO_STREAM_MOCK=1 DUZIVO_CANCEL_BEFORE_END=1 \
    "$BIN/vorntide" --cloud-test a.wav 2>/dev/null) || fail "cancel run exited $?"
grep -q 'cancelled_before_end，不贴字' <<<"$out" || fail "cancel run: $out"
wait_for "grep -q '\"type\":\"cancel\"' '$CLOUD_LOG'" 5 || fail "the stand-in saw no cancel"
! grep -q '"type":"end"' "$CLOUD_LOG" || fail "an end was sent in cancel mode"

out=$("$BIN/vorntide" --live-test a.wav na.wav missing.wav 2>/dev/null) || fail "live test exited $?"
echo "$out"
[ "$(grep -c '^标记: ① 0\.30秒$' <<<"$out")" = 1 ] || fail "not one mark line"
[ "$(grep -Ec '^录音 2\.1 秒 · 松手到原话 [0-9.]+ 秒 · 原话: ' <<<"$out")" = 2 ] || fail "not two recognition blocks"
[ "$(grep -Ec '^(提前整理对上|提前整理没对上) · ' <<<"$out")" = 2 ] || fail "not two clean-up lines"
grep -qx '读不出 missing.wav' <<<"$out" || fail "no line for the missing file"
echo "timing checks: ok"
