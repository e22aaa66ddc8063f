#!/usr/bin/env bash
# The executable's command-line modes as a caller sees them: statuses, output files and silence.
source "$(dirname "$0")/lib/desktop.sh"
export QT_QPA_PLATFORM=offscreen

# Runs the program; sets STATUS, OUT and ERR.
run() {
    set +e
    "$BIN/vorntide" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
    STATUS=$?
    set -e
    OUT=$(cat "$E2E_TMP/out")
    ERR=$(cat "$E2E_TMP/err")
}

run --make-icon "$E2E_TMP/icon.png"
[ "$STATUS" = 0 ] || fail "--make-icon ended with $STATUS: $ERR"
identify -format '%w x %h %m' "$E2E_TMP/icon.png" | grep -qx '1024 x 1024 PNG' || fail "the icon is not a 1024 x 1024 PNG"

run --make-icon "$E2E_TMP/no-such-folder/icon.png"
[ "$STATUS" = 1 ] || fail "an unwritable icon ended with $STATUS"
[ "$ERR" = "cannot write $E2E_TMP/no-such-folder/icon.png" ] || fail "an unwritable icon said: $ERR"

run --isolated-live-path-check
[ "$STATUS" = 2 ] && [ -z "$OUT$ERR" ] || fail "--isolated-live-path-check alone: status $STATUS, printed '$OUT$ERR'"
run --isolated-live-path-check 70000
[ "$STATUS" = 2 ] && [ -z "$OUT$ERR" ] || fail "port 70000: status $STATUS"

run --credit-native-check D O --native-duration 200
[ "$STATUS" = 2 ] && [ -z "$OUT$ERR" ] || fail "--native-duration 200: status $STATUS, printed '$OUT$ERR'"

run --isolated-offline-account-check admin
[ "$STATUS" = 2 ] || fail "an unknown account kind ended with $STATUS"
echo "PASS command_line"
