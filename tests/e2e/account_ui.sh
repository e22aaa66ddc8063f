#!/usr/bin/env bash
# --account-ui: refuses without a throw-away account folder, reports a folder that is signed in at the
# stand-in (without its token) and ends quietly when its window is closed without a sign-in.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"

desktop_start
cloud_start

# Without the override: the line, status 1, no window.
set +e
out=$(env -u DADIDU_DADUZED_ODO "$BIN/vorntide" --account-ui 2>"$E2E_TMP/err")
status=$?
set -e
[ "$status" = 1 ] && [ "$out" = "先设 DADIDU_DADUZED_ODO=临时目录" ] || fail "without the folder: $status '$out' $(cat "$E2E_TMP/err")"
! xdotool search --onlyvisible --name '^Vorn Tide$' >/dev/null 2>&1 || fail "a window showed without the folder"

# A folder signed in at the stand-in.
export XDG_DATA_HOME="$E2E_TMP/signed"
cloud_sign_in
token=$(cat "$XDG_DATA_HOME/Dovrin/license_token")
# The line comes at the first tick of the mode's one-second timer, or at the next while the profile
# is on its way: timed from the window on screen, since the start-up before it stretches with the
# machine's load (scenarios run side by side), and within 10 s in all.
started=$(date +%s%N)
DADIDU_DADUZED_ODO="$XDG_DATA_HOME/Dovrin" timeout 20 "$BIN/vorntide" --account-ui >"$E2E_TMP/out" 2>"$E2E_TMP/err" &
ui=$!
wait_for "xdotool search --onlyvisible --name '^Vorn Tide$' || ! kill -0 $ui" 20 || fail "no account window"
shown=$(date +%s%N)
status=0
wait "$ui" || status=$?
ended=$(date +%s%N)
took=$(( (ended - shown) / 1000000 )) total=$(( (ended - started) / 1000000 ))
[ "$status" = 0 ] || fail "signed in: status $status $(cat "$E2E_TMP/out" "$E2E_TMP/err")"
grep -q '^已登录: ' "$E2E_TMP/out" || fail "no sign-in line: $(cat "$E2E_TMP/out")"
echo "the sign-in line came $took ms after the window showed, $total ms after the start"
(( took < 2500 && total < 10000 )) || fail "the sign-in line took $took ms from the window, $total ms in all"
! grep -qF "$token" "$E2E_TMP/out" "$E2E_TMP/err" || fail "the token was printed"

# Signed out: closing the window ends the mode with 0 and nothing printed.
mkdir -p "$E2E_TMP/empty" && chmod 700 "$E2E_TMP/empty"
DADIDU_DADUZED_ODO="$E2E_TMP/empty" "$BIN/vorntide" --account-ui >"$E2E_TMP/out2" 2>"$E2E_TMP/err2" &
ui=$!
E2E_PIDS+=($ui)
wait_for "xdotool search --onlyvisible --name '^Vorn Tide$'" 15 || fail "no account window"
win=$(xdotool search --onlyvisible --name '^Vorn Tide$' | head -1)
xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4 2>/dev/null || xdotool key --window "$win" alt+F4
wait_for "! kill -0 $ui" 10 || fail "the mode did not end after its window closed"
set +e
wait "$ui"
status=$?
set -e
[ "$status" = 0 ] || fail "closed window: status $status"
[ -z "$(cat "$E2E_TMP/out2")" ] || fail "closed window printed: $(cat "$E2E_TMP/out2")"
echo "PASS account_ui"
