#!/usr/bin/env bash
# --menu-capture-check under Xvfb and a window manager: our own pop-up panel survives into the capture's
# frozen frame, upright, below the overlay; the panel's area lands in the named PNG. A file that cannot
# be written is a failure with its reason, never a silent pass.
source "$(dirname "$0")/lib/desktop.sh"
desktop_start

out=$("$BIN/vorntide" --menu-capture-check "$E2E_TMP/menu.png" 2>"$E2E_TMP/err") || fail "exited $?: $out $(cat "$E2E_TMP/err")"
[ "$out" = "PASS: 同应用弹出面板可截取；只排除标注层；标注层高于菜单；底层面板消失后画面保留且方向正确" ] || fail "printed: $out"
[ "$(identify -format '%wx%h' "$E2E_TMP/menu.png")" = 320x180 ] || fail "size: $(identify "$E2E_TMP/menu.png")"
# Teal above, orange below (under the overlay's veil), sampled at the check's own points.
rgb() { convert "$E2E_TMP/menu.png" -format "%[fx:int(255*p{$1}.r)] %[fx:int(255*p{$1}.b)]" info:; }
read -r r b <<<"$(rgb 160,40)"; (( b > r + 25 )) || fail "upper half is not teal: r=$r b=$b"
read -r r b <<<"$(rgb 160,140)"; (( r > b + 50 )) || fail "lower half is not orange: r=$r b=$b"

set +e
out=$("$BIN/vorntide" --menu-capture-check "$E2E_TMP/missing/menu.png" 2>/dev/null); rc=$?
set -e
[ "$rc" = 7 ] && [[ "$out" == "FAIL: "* ]] || fail "a folder that does not exist gave $rc: $out"
[ ! -e "$E2E_TMP/missing" ] || fail "a file appeared in a folder that did not exist"
echo "menu capture: ok"
