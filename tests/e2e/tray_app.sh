#!/usr/bin/env bash
# The tray application: runs with only a tray icon (no taskbar window), keeps running, and a second
# launch hands over to it and exits 0. A crashed instance's socket does not capture the next launch.
source "$(dirname "$0")/lib/desktop.sh"

desktop_start --tray
# A signed-in user, so that the sign-in prompt of a signed-out first launch stays away, in an isolated
# account folder, under which the network state follows the path without probing a service (an
# offline first launch would open the main window).
export DADIDU_DADUZED_ODO="$E2E_TMP/account"
mkdir -p "$DADIDU_DADUZED_ODO" && chmod 700 "$DADIDU_DADUZED_ODO"
(umask 077; printf 'vt_tray_user' >"$DADIDU_DADUZED_ODO/license_token")
# The first-run flow is done, or its setup stage would open for a signed-in user.
mkdir -p "$HOME/.config/Dovrin"
echo '{"flowDone":true,"onboarded":true}' >"$HOME/.config/Dovrin/prefs.json"
# Whole output first: an early-exiting grep would fail the pipe under pipefail.
tree() { xwininfo -root -tree 2>/dev/null || true; }
tray_up() { grep -q '"panel": ("panel" "trayer")' <<<"$(tree)"; }
docked() { grep -A6 '"panel": ("panel" "trayer")' <<<"$(tree)" | grep -c '"vorntide"' >/dev/null; }
wait_for tray_up 10 || fail "trayer did not start"

start_app() {
    "$BIN/vorntide" "$@" >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
    APP=$!
    E2E_PIDS+=($APP)
}

# The windows of a process that the window manager lists (taskbar candidates).
managed_windows_of() {
    local id pid
    for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
        pid=$(xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -o '[0-9]*$' || true)
        [ "$pid" = "$1" ] && echo "$id"
    done
    return 0
}

# How many start-ups have ended (the first window chosen, the services running) more than $1.
LOG="$DADIDU_DADUZED_ODO/point.log"
started() { [ "$(lines_with 启动完成 "$LOG")" -gt "$1" ]; }

# Started as at login: with the flow done, no first window opens (a plain launch opens the main window).
start_app --quiet
wait_for docked 15 || fail "no tray icon docked: $(cat "$E2E_TMP/app.err")"
wait_for "started 0 || ! kill -0 $APP" 20 || fail "the start-up did not end: $(tail -3 "$E2E_TMP/app.err")"
kill -0 "$APP" 2>/dev/null || fail "the application ended as it started: $(cat "$E2E_TMP/app.err")"
[ -z "$(managed_windows_of "$APP")" ] || fail "the application has a taskbar window"

socket=$(ls "$XDG_RUNTIME_DIR"/dovrin/vorntide-*.sock)
[ "$(stat -c %a "$XDG_RUNTIME_DIR/dovrin")" = 700 ] || fail "socket folder is not private"
[ "$(stat -c %a "$socket")" = 600 ] || fail "socket is not private"

timeout 10 "$BIN/vorntide" || fail "the second launch did not hand over and exit 0 (status $?)"
kill -0 "$APP" 2>/dev/null || fail "the first instance ended after the hand-over"

# A crashed instance leaves its socket behind; the next launch must become the application.
kill -9 "$APP"
wait "$APP" 2>/dev/null || true
wait_for "! docked" 10 || fail "the crashed instance's icon stayed in the tray"
start_app --quiet
wait_for "started 1 || ! kill -0 $APP" 20 || fail "the relaunch did not start: $(tail -3 "$E2E_TMP/app.err")"
kill -0 "$APP" 2>/dev/null || fail "a launch after a crash handed over to nobody"
wait_for docked 15 || fail "no tray icon after the relaunch"
echo "PASS tray_app"
