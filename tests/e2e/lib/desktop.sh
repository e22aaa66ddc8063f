# Sourced by end-to-end scenarios: a private X display (E2E_SCREEN, default 1920x1080x24) with a window manager (and optionally a tray),
# temporary home, and clean-up on exit. Scenarios call `desktop_start [--tray]` first.
set -euo pipefail

BIN=${VORNTIDE_BIN_DIR:?VORNTIDE_BIN_DIR must name the folder of the built binaries}
E2E_PIDS=()
E2E_TMP=$(mktemp -d /tmp/vorn-e2e.XXXXXX)
chmod 700 "$E2E_TMP"

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]:-}"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to $2 seconds (default 10) for the command in $1 to succeed.
wait_for() {
    local cmd=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 10; i++)); do
        eval "$cmd" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# How many lines of file $2 hold $1 (0 while it is missing).
lines_with() { cat "$2" 2>/dev/null | grep -c -- "$1" || true; }
# Whether the window is the one with the focus.
focused() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Whether an icon of this class sits in the tray (desktop_start --tray).
docked() {
    xwininfo -root -tree 2>/dev/null | grep -A6 '"panel": ("panel" "trayer")' | grep -q "\"${1:-vorntide}\""
}
# Whether a toast (the app's short message near the bottom of the screen) shows.
toast_shown() { xdotool search --onlyvisible --name '^Vorn Tide message$' >/dev/null 2>&1; }
# Whether the capture overlay shows.
overlay_shown() { xdotool search --onlyvisible --name '^Vorn Tide capture$' >/dev/null 2>&1; }
# Whether the capture overlay of the app with pid $1 holds a mark: its undo button ("撤销") is on.
overlay_marked() { [ "$("$BIN/atspi_ui" "$1" enabled 撤销 2>/dev/null)" = enabled ]; }
# Gives window $1 the focus and waits until it has it ($2 names it in the failure).
focus_window() {
    xdotool windowactivate --sync "$1"
    wait_for "focused $1" 5 || fail "${2:-the window} did not take the focus"
}
# Starts the command after NAME and CLASS, waits for its window of that class (instance name) and
# gives it the focus; sets OPEN_WIN and OPEN_PID (the command's process).
open_window() {
    local name=$1 class=$2
    shift 2
    "$@" &
    OPEN_PID=$!
    E2E_PIDS+=($OPEN_PID)
    wait_for "xdotool search --onlyvisible --classname '^$class\$'" 15 || fail "$name did not appear"
    OPEN_WIN=$(xdotool search --onlyvisible --classname "^$class\$" | tail -1)
    focus_window "$OPEN_WIN" "$name"
}
# Closes window $1 and waits until it is gone.
close_window() {
    xdotool windowkill "$1" 2>/dev/null || true
    wait_for "! xdotool getwindowname $1" 5 || fail "the window $1 stayed"
}
# Whether the window is mapped and drawn: its picture holds more than one colour.
painted() { [ "$(import -window "$1" -format '%k' info: 2>/dev/null || echo 0)" -gt 1 ]; }
# Whether the window's picture differs from the one kept in file $2 (made with `import -window`).
redrawn() {
    import -window "$1" "$E2E_TMP/redrawn.png" 2>/dev/null && ! compare -metric AE "$E2E_TMP/redrawn.png" "$2" null: >/dev/null 2>&1
}

desktop_start() {
    local fdfile="$E2E_TMP/display"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1920x1080x24}" -nolisten tcp 3>"$fdfile" 2>"$E2E_TMP/xvfb.log" &
    E2E_PIDS+=($!)
    wait_for "[ -s '$fdfile' ]" 10 || fail "Xvfb did not start"
    export DISPLAY=":$(head -1 "$fdfile")"
    export HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP/run"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
    unset CFFIXED_USER_HOME QT_QPA_PLATFORM
    openbox >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    wait_for "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window" 10 || fail "openbox did not start"
    # A window mapped while openbox still starts up may never be managed, nor shown: wait until it
    # answers a request (a switch to the second desktop), then come back to the first.
    wait_for "xdotool set_desktop 1 && [ \"\$(xdotool get_desktop)\" = 1 ]" 10 || fail "openbox does not answer"
    xdotool set_desktop 0
    wait_for "[ \"\$(xdotool get_desktop)\" = 0 ]" 10 || fail "openbox did not come back to the first desktop"
    # Services the session bus starts later (the accessibility bus) must see this display and home,
    # or parallel scenarios end up sharing one bus under the real home.
    if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        dbus-update-activation-environment DISPLAY HOME XDG_RUNTIME_DIR
    fi
    if [ "${1:-}" = "--tray" ]; then
        trayer --edge top --align right --widthtype request --height 24 >"$E2E_TMP/trayer.log" 2>&1 &
        E2E_PIDS+=($!)
    fi
}
