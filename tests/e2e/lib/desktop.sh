# Sourced by end-to-end scenarios: a scratch folder of the scenario's own ($E2E_TMP, removed on exit)
# that holds its home, runtime and temporary folders from here on; a private X display (E2E_SCREEN,
# default 1920x1080x24) with a window manager (and optionally a tray). Scenarios call
# `desktop_start [--tray]` first.
#
# Scenarios run side by side (CMakeLists.txt), so each keeps to what is its own:
# - files under $E2E_TMP only: HOME, XDG_RUNTIME_DIR and TMPDIR point there, never at the user's home
#   or a fixed name in /tmp (a mode that insists on /tmp itself gets a mktemp name there);
# - processes it started (E2E_PIDS) or found with e2e_own_pids, never pgrep/pkill by a bare name,
#   which also sees every other scenario's programs;
# - ports the stand-in picks free (cloud.sh), a session bus of its own (dbus-run-session) or none.
# What must still be shared gets a RESOURCE_LOCK in CMakeLists.txt that says what it protects.
set -euo pipefail

BIN=${VORNTIDE_BIN_DIR:?VORNTIDE_BIN_DIR must name the folder of the built binaries}
E2E_PIDS=()
E2E_TMP=$(mktemp -d /tmp/vorn-e2e.XXXXXX)
chmod 700 "$E2E_TMP"
# The user's home, for a tool whose settings live there (npm in mcp_client.sh).
E2E_USER_HOME=${HOME:-}
# The mark of this scenario's processes (e2e_own_pids).
export VORN_E2E_SCRATCH=$E2E_TMP
export HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP/run" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME DADIDU_DADUZED_ODO CFFIXED_USER_HOME
# A bus that is not the scenario's own is another scenario's or the user's.
[ "${VORN_E2E_DBUS:-}" = 1 ] || unset DBUS_SESSION_BUS_ADDRESS

# Whether process $1 is this scenario's: its environment carries the scenario's mark, or names its
# home or runtime folder (a program started with a trimmed environment, as an agent's host starts the
# bridge).
e2e_marked() {
    local entries entry
    mapfile -d '' -t entries 2>/dev/null <"/proc/$1/environ" || return 1
    for entry in "${entries[@]}"; do
        case $entry in
        "VORN_E2E_SCRATCH=$E2E_TMP" | "HOME=$E2E_TMP/"* | "XDG_RUNTIME_DIR=$E2E_TMP/"*) return 0 ;;
        esac
    done
    return 1
}

# The processes of this scenario that left its process tree (a relaunched or detached program), found
# by e2e_marked. With $1, only those running that executable (a path) or named $1.
e2e_own_pids() {
    local dir pid comm
    # Builtins only: a process started per entry costs tens of milliseconds on a busy machine.
    for dir in /proc/[0-9]*; do
        pid=${dir#/proc/}
        [ "$pid" != $$ ] && [ "$pid" != "$BASHPID" ] || continue
        if [ -n "${1:-}" ]; then
            case $1 in
            /*) [ "$dir/exe" -ef "$1" ] || continue ;;
            *) read -r comm 2>/dev/null <"$dir/comm" && [ "$comm" = "$1" ] || continue ;;
            esac
        fi
        e2e_marked "$pid" && echo "$pid"
    done
    return 0
}

e2e_cleanup() {
    local pid
    # Only those still ours: the number of a program that ended long ago may since have gone to
    # another scenario's X server (pids wrap within minutes while scenarios run side by side).
    # A program a scenario stopped (SIGSTOP) takes the signal only once it goes on again.
    for pid in "${E2E_PIDS[@]:-}"; do [ -n "$pid" ] && e2e_marked "$pid" && kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null || true; done
    for pid in $(e2e_own_pids); do kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the tests of test program $1 that match the filter $2 (with the environment given after them)
# and fails unless exactly $3 ran and passed: a live test skipped for want of a display, or a filter
# that matches nothing, ends the program with status 0 too.
live_tests() {
    local program=$1 filter=$2 count=$3 out
    shift 3
    out="$E2E_TMP/$program-${filter//[^A-Za-z0-9]/_}.log"
    env "$@" timeout 120 "$BIN/$program" --gtest_filter="$filter" >"$out" 2>&1 || { cat "$out"; fail "$filter failed"; }
    cat "$out"
    grep -qx "\[  PASSED  \] $count tests\?\." "$out" && ! grep -q '^\[  SKIPPED \]' "$out" \
        || fail "$filter: not all $count tests ran and passed"
}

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

# Whether X server $1 (a pid) holds the abstract socket of display $2, which clients try first. An X
# server in another mount namespace (a chroot with its own /tmp) leaves no lock file here, so a new
# Xvfb can take its number and get only the socket file: its clients then reach the other server.
x_display_is() {
    local inode
    for inode in $(awk -v path="@/tmp/.X11-unix/X$2" '$8 == path { print $7 }' /proc/net/unix); do
        ls -l "/proc/$1/fd" 2>/dev/null | grep -q "socket:\[$inode\]" && return 0
    done
    return 1
}

# The display number: the first free one, or one of E2E_DISPLAYS ("FIRST-LAST") when several people
# share the machine and each keeps to numbers of their own.
desktop_number() {
    [ -n "${E2E_DISPLAYS:-}" ] || return 0
    local first=${E2E_DISPLAYS%-*} last=${E2E_DISPLAYS#*-} i n
    # From a place of its own in the range, so that scenarios starting together rarely pick alike; a
    # server whose lock file a racing start removed still holds its sockets.
    for ((i = 0; i <= last - first; i++)); do
        n=$((first + (i + $$) % (last - first + 1)))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix ||
            { echo ":$n"; return 0; }
    done
    echo "no free display in $E2E_DISPLAYS" >&2
    echo ":$last"  # taken: this try fails, and so the start
}

desktop_start() {
    local fdfile="$E2E_TMP/display" attempt xvfb
    for attempt in 1 2 3 4 5; do
        : >"$fdfile"
        # shellcheck disable=SC2046
        Xvfb $(desktop_number) -displayfd 3 -screen 0 "${E2E_SCREEN:-1920x1080x24}" -nolisten tcp 3>"$fdfile" 2>"$E2E_TMP/xvfb.log" &
        xvfb=$!
        E2E_PIDS+=($xvfb)
        # A number of the range taken meanwhile by another scenario ends this server: the next try.
        wait_for "[ -s '$fdfile' ] || ! kill -0 $xvfb" 10 || fail "Xvfb did not start"
        [ -s "$fdfile" ] && x_display_is "$xvfb" "$(head -1 "$fdfile")" && break
        kill "$xvfb" 2>/dev/null || true  # it may have ended by itself
        wait "$xvfb" 2>/dev/null || true
        [ "$attempt" -lt 5 ] || fail "Xvfb found no display number of its own: $(tail -3 "$E2E_TMP/xvfb.log")"
    done
    export DISPLAY=":$(head -1 "$fdfile")"
    unset QT_QPA_PLATFORM
    openbox >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    wait_for "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window" 30 || fail "openbox did not start"
    # A window mapped while openbox still starts up may never be managed, nor shown: wait until it
    # answers a request (a switch to the second desktop), then come back to the first.
    wait_for "xdotool set_desktop 1 && [ \"\$(xdotool get_desktop)\" = 1 ]" 30 || fail "openbox does not answer"
    xdotool set_desktop 0
    wait_for "[ \"\$(xdotool get_desktop)\" = 0 ]" 30 || fail "openbox did not come back to the first desktop"
    # Services the session bus starts later (the accessibility bus) must see this display and home,
    # or parallel scenarios end up sharing one bus under the real home, and carry the scenario's mark,
    # so that its clean-up ends them.
    if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        dbus-update-activation-environment DISPLAY HOME XDG_RUNTIME_DIR VORN_E2E_SCRATCH
    fi
    if [ "${1:-}" = "--tray" ]; then
        trayer --edge top --align right --widthtype request --height 24 >"$E2E_TMP/trayer.log" 2>&1 &
        E2E_PIDS+=($!)
    fi
}
