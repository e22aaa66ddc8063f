# Sourced by the scenarios of an accessibility peer that hangs alive: the registry (at-spi2-registryd)
# or the accessibility bus itself (the dbus-daemon at-spi-bus-launcher runs) is stopped (SIGSTOP)
# before a capture into mousepad, which then waits on it for every key. The app's GUI thread answers
# _NET_WM_PING throughout the capture (lib/gui_probe.sh), the overlay is drawn within 300 ms of the
# key, the capture goes to mousepad, the front window as X tells it, and its label and text reach
# mousepad exactly once, read at the target once the peer goes on (SIGCONT). The next capture then
# reads the focused box again through the accessibility bus, and is handed over as usual.
#   stopped_accessibility registry|bus
source "$(dirname "${BASH_SOURCE[0]}")/capture_scene.sh"
source "$(dirname "${BASH_SOURCE[0]}")/gui_probe.sh"
source "$(dirname "${BASH_SOURCE[0]}")/saved_target.sh"

# The scenario's registry or accessibility bus (their process names as the kernel shortens them).
accessibility_peer() {
    local pid
    case $1 in
    registry) e2e_own_pids at-spi2-registr ;;
    bus) for pid in $(e2e_own_pids dbus-daemon); do
            tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q 'at-spi2/accessibility.conf' && echo "$pid"
        done ;;
    esac
    return 0
}

records() { if [ -f "$HISTORY" ]; then grep -c . "$HISTORY"; else echo 0; fi; }
# Captures that could not read the focused box at key down.
unread() { lines_with '按下时没读到输入框' "$LOG"; }

# One capture into mousepad, saying $2, timed from the key to the history line: the overlay from
# the press, the GUI thread throughout. Nothing asks the accessibility bus meanwhile: the box is
# known taken once the overlay is drawn again after the drag. Sets $line.
timed_capture() {
    local name=$1 before overlay
    speech_wav "$2"
    before=$(records)
    xdotool mousemove $((X + 40)) $((Y + 90))
    gui_probe_start "$APP_PID" "$EDITOR_PID"
    timed_key_down "$name"
    overlay=$(xdotool search --onlyvisible --name '^Vorn Tide capture$' | head -1)
    import -window "$overlay" "$E2E_TMP/$name-unmarked.png"
    xdotool mousedown 1 mousemove_relative --sync 220 36 mouseup 1
    wait_for "redrawn $overlay '$E2E_TMP/$name-unmarked.png'" 10 || fail "$name: the overlay did not show the box"
    sleep 2.5  # speaking: the recorder plays the WAV in real time while the key is down
    shot "$name-marked"
    xdotool keyup Alt_L
    wait_for "[ \$(records) -gt $before ]" 40 || fail "$name: no history line: $(tail -3 "$LOG")"
    line=$(tail -1 "$HISTORY")
    gui_probe_check "$name: a capture with the accessibility $PEER stopped"
}

stopped_accessibility() {
    PEER=$1
    capture_scene "stopped-$PEER" streaming-only
    mousepad_open
    start_app
    mousepad_focused
    eval "$(xdotool getwindowgeometry --shell "$TARGET_WIN")"
    local pid
    pid=$(accessibility_peer "$PEER")
    [ -n "$pid" ] && [ "$(wc -w <<<"$pid")" = 1 ] || fail "no single accessibility $PEER of this scenario: '$pid'"
    # The first captures after the start load what captures need (the text reader, its models): two
    # overlays, closed with Escape, before the timed ones.
    echo "warm-up: $("$BIN/xprobe" key Alt_L 2 1500 | tr '\n' ' ')"

    echo "--- the accessibility $PEER stops"
    kill -STOP "$pid"
    local unread
    unread=$(unread)
    timed_capture stopped "please paint this title green"
    echo "stopped: $line"
    [ "$(unread)" -gt "$unread" ] || fail "stopped: the app says it read the box through a stopped accessibility $PEER"
    kill -CONT "$pid"
    exactly_once stopped "$line"
    xdotool key Return

    echo "--- the accessibility $PEER goes on"
    unread=$(unread)
    timed_capture back "make the footer smaller"
    exactly_once back "$line"
    [ "$(unread)" = "$unread" ] || fail "back: the app did not read the box again: $(grep 按下时没读到输入框 "$LOG" | tail -1)"
    grep -q '"image_and_text_sent":true' <<<"$line" || fail "back: the history does not say sent: $line"
    kill -0 "$APP_PID" || fail "the app ended"
    echo "PASS stopped_$PEER"
}
