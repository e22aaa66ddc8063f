#!/usr/bin/env bash
# The point demo from the command line: a still screen with text, three sample marks read and drawn,
# and with a recording its on-device transcription and two clean-up attempts at the stand-in service.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
export DUZIVO_LANG=en
cd "$E2E_TMP"

font=$(fc-match -f '%{file}' 'DejaVu Sans')
convert -size 2000x1200 xc:'#f4f4f6' -font "$font" -fill '#222' -pointsize 60 \
    -annotate +960+700 'Empty list' screen.png || fail "could not draw the test screen"

out=$("$BIN/vorntide" --point-demo screen.png figure.png 2>/dev/null) || fail "demo exited $?"
[ "$(grep -c '^读 ' <<<"$out")" = 3 ] || fail "expected three read lines: $out"
grep -q '^读 ③ [0-9]*ms: .*Empty' <<<"$out" || fail "the point mark did not read its text: $out"
grep -q '^出图 ' <<<"$out" || fail "no figure line: $out"
[ "$(identify -format '%w' figure.png)" -le 2000 ] || fail "figure wider than 2000"

cloud_start
cloud_sign_in
espeak-ng -v en-us+m3 -s 160 -w speech.wav "hello world" || fail "espeak-ng failed"
out=$(DOVR_AUDIO=speech.wav DOVR_API=1 "$BIN/vorntide" --point-demo screen.png figure2.png 2>/dev/null) \
    || fail "demo with a recording exited $?"
echo "$out"
grep -q '^识别 [0-9]* 个字, 用时 [0-9.]* 秒$' <<<"$out" || fail "no transcription line"
[ "$(grep -c '^第 [12] 次整理, 本机计时 [0-9.]* 秒$' <<<"$out")" = 2 ] || fail "expected two clean-up attempts"
[ "$(grep -c '^原话: ' <<<"$out")" = 2 ] || fail "the clean-up attempts did not succeed"
grep -q '^服务器 [0-9]*ms' <<<"$out" || fail "no server time"
[ "$(grep -c '^读 ' <<<"$out")" = 2 ] || fail "expected two read lines with a recording"
grep -q 'POST /v1/compose\|compose' "$CLOUD_LOG" || fail "the stand-in saw no clean-up request"
