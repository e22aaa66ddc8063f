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
# ---- the tray panel over three screenshots, shaped, with the click-through report
export DUZIVO_SHOTS_DIR="$E2E_TMP/shots"
mkdir -p "$DUZIVO_SHOTS_DIR"
for c in red green blue; do convert -size 800x500 "xc:$c" "$DUZIVO_SHOTS_DIR/Screenshot $c.png"; done
set +e
out=$(DOVR_HIT_TEST=1 "$BIN/vorntide" --panel-shot "$E2E_TMP/panel.png" light 2>"$E2E_TMP/err")
status=$?
set -e
[ "$status" = 0 ] || fail "--panel-shot ended with $status: $out $(tail -3 "$E2E_TMP/err")"
grep -qx '点击层 3 个, 截图 3 张' <<<"$out" || fail "click report: $out"
! grep -q '点不中' <<<"$out" || fail "a thumbnail does not take its clicks: $out"
grep -qx '点击测试完' <<<"$out" || fail "the click report did not finish: $out"
grep -q '^整屏截法: 窗口在屏幕上 (' <<<"$out" || fail "no display capture line: $out"
read -r W H w h < <(sed -n 's/^截好 \([0-9]*\)x\([0-9]*\) 窗口 \([0-9]*\)x\([0-9]*\)$/\1 \2 \3 \4/p' <<<"$out")
[ -n "${W:-}" ] && [ "$W" = $((2 * w)) ] && [ "$H" = $((2 * h)) ] || fail "capture line: $out"
[ "$(identify -format '%w x %h' "$E2E_TMP/panel.png")" = "$W x $H" ] || fail "the panel capture is not ${W}x$H"
[ -s "$E2E_TMP/panel_shadow.png" ] || fail "no tool capture"
[ "$(identify -format '%w x %h' "$E2E_TMP/panel_display.png")" = "3840 x 2160" ] || fail "the display capture is not the screen at 2x"
for corner in 0,0 $((W - 1)),0 0,$((H - 1)) $((W - 1)),$((H - 1)); do
    [ "$(convert "$E2E_TMP/panel.png" -format "%[fx:int(255*p{$corner}.a)]" info:)" = 0 ] || fail "corner $corner is not transparent"
done
[ "$(convert "$E2E_TMP/panel.png" -format "%[fx:int(255*p{$((W / 2)),$((H / 2))}.a)]" info:)" = 255 ] || fail "the panel's middle is not opaque"
# A name without ".png": three files, none over another.
"$BIN/vorntide" --panel-shot "$E2E_TMP/bare" >/dev/null 2>&1 || fail "--panel-shot to a bare name failed"
for f in bare bare_shadow.png bare_display.png; do [ -s "$E2E_TMP/$f" ] || fail "$f was not written"; done
[ "$(identify -format '%w' "$E2E_TMP/bare_display.png")" = 3840 ] || fail "the bare name's display capture was overwritten"
echo "PASS live_captures"
