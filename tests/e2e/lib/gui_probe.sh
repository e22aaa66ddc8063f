# Sourced by end-to-end scenarios after desktop.sh: times a program's GUI thread from outside, by how
# soon its windows answer _NET_WM_PING (tests/e2e/tools/guiping.c), as a window manager tells a hung
# window from a live one. One probe at a time.
#   gui_probe_start PID [CONTROL_PID]
#       pings the windows of process PID every 10 ms, and those of CONTROL_PID, an idle program (the
#       scenario's editor), beside them; waits until it found both
#   gui_probe_stop
#       ends it; sets GUI_LONGEST (ms) and GUI_STALLS (its "stall MS at S" lines, S in seconds from
#       the start) for PID, and GUI_HELD (ms): the most it answered later than the control did to
#       the ping sent at the same moment (a busy machine, the X server or the probe hold both up
#       alike); without a control, GUI_LONGEST
#   gui_probe_check WHAT [MAX]
#       ends it and fails unless GUI_HELD is at most MAX ms (GUI_PROBE_BOUND unless given)
GUI_PROBE_PID=
GUI_PROBE_OUT=
GUI_PROBE_OF=
# What a peer may cost the GUI thread, as checked here. The goal is 50 ms, but on a machine that runs
# other work beside (CI, parallel scenarios) the app answers a round of pings up to ~150 ms later than
# the idle control while its GUI thread sleeps in its event loop; every wait on a peer in the app has a
# time-out of 500 ms or more, so this still tells one from the other.
GUI_PROBE_BOUND=250

gui_probe_start() {
    [ -z "$GUI_PROBE_PID" ] || fail "gui_probe_start: a probe already runs"
    GUI_PROBE_OUT="$E2E_TMP/guiping.$(date +%s%N).out"
    GUI_PROBE_OF=$1
    "$BIN/guiping" "$@" >"$GUI_PROBE_OUT" 2>&1 &
    GUI_PROBE_PID=$!
    E2E_PIDS+=($GUI_PROBE_PID)
    wait_for "grep -q '^ready' '$GUI_PROBE_OUT' || ! kill -0 $GUI_PROBE_PID" 10
    grep -q '^ready' "$GUI_PROBE_OUT" || fail "the GUI probe found no window of process $*: $(cat "$GUI_PROBE_OUT")"
}

gui_probe_stop() {
    [ -n "$GUI_PROBE_PID" ] || fail "gui_probe_stop: no probe runs"
    kill -TERM "$GUI_PROBE_PID" 2>/dev/null || true
    wait "$GUI_PROBE_PID" 2>/dev/null || true
    GUI_PROBE_PID=
    local summary
    summary=$(grep "^longest $GUI_PROBE_OF " "$GUI_PROBE_OUT") || fail "the GUI probe gave no summary: $(tail -3 "$GUI_PROBE_OUT")"
    GUI_LONGEST=$(awk '{ printf "%d", $3 }' <<<"$summary")
    GUI_STALLS=$(awk -v pid="$GUI_PROBE_OF" '$1 == "stall" && $2 == pid { print "stall", $3, "at", $5 }' "$GUI_PROBE_OUT")
    # Beside a control: the most the program answered later than the control to the same round.
    GUI_HELD=$(awk '$1 == "held" { printf "%d", $2 }' "$GUI_PROBE_OUT")
    GUI_HELD=${GUI_HELD:-$GUI_LONGEST}
    echo "GUI thread of $GUI_PROBE_OF: $summary; held up by itself at most ${GUI_HELD} ms"
}

gui_probe_check() {
    local bound=${2:-$GUI_PROBE_BOUND}
    gui_probe_stop
    [ "$GUI_HELD" -le "$bound" ] || fail "$1: the GUI thread did not answer for ${GUI_HELD} ms (at most $bound): ${GUI_STALLS//$'\n'/; }"
}
