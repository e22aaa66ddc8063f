#!/usr/bin/env bash
# --main-shot on a 3840 x 2160 screen (the window at twice its size in points): the real main window
# is captured from the server as it keeps it, also while another window covers its place, and a
# capture that cannot be written is reported with status 1.
E2E_SCREEN=3840x2160x24
source "$(dirname "$0")/lib/desktop.sh"
desktop_start
export DUZIVO_LANG=zh-Hans
pixel() { convert "$1" -format "%[fx:int(255*p{$2}.r)] %[fx:int(255*p{$2}.g)] %[fx:int(255*p{$2}.b)]" info:; }

# A red terminal over the place where the window will be.
xterm -bg red -geometry 400x100+0+0 -title cover &
E2E_PIDS+=($!)
wait_for "xdotool search --name '^cover$'" 10 || fail "no covering window"

started=$(date +%s%N)
set +e
out=$("$BIN/vorntide" --main-shot "$E2E_TMP/main.png" records 2>"$E2E_TMP/err")
status=$?
set -e
took=$(( ($(date +%s%N) - started) / 1000000 ))
[ "$status" = 0 ] && [ "$out" = "截好 2240x1520" ] || fail "--main-shot: $status '$out' $(tail -3 "$E2E_TMP/err")"
[ "$(identify -format '%w x %h' "$E2E_TMP/main.png")" = "2240 x 1520" ] || fail "the capture is $(identify -format '%w x %h' "$E2E_TMP/main.png")"
read -r r g b <<<"$(pixel "$E2E_TMP/main.png" 600,300)"
! (( r > 200 && g < 60 && b < 60 )) || fail "the capture shows the covering terminal"
echo "main-shot took $took ms"

set +e
out=$("$BIN/vorntide" --main-shot "$E2E_TMP/no-such-folder/main.png" home 2>/dev/null)
status=$?
set -e
[ "$status" = 1 ] && [[ "$out" == 截不到:* ]] || fail "unwritable capture: $status '$out'"
[ ! -e "$E2E_TMP/no-such-folder" ] || fail "a missing folder was created"
echo "PASS live_captures"
