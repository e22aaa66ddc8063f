#!/usr/bin/env bash
# A sound server that hangs alive (SIGSTOP): its socket stays open and nothing answers. The app's GUI
# thread never waits for it (timed from outside by how soon the app's windows answer _NET_WM_PING):
# the overlay is drawn within 300 ms of the key, the HUD soon says the microphone is off, and the
# capture ends with its figure and the message that the microphone did not respond. A capture while
# it is still stopped, after the app's own attempts to reach it have failed, goes as quickly. Once the
# server goes on (SIGCONT), the next capture hears the speaker again, with no restart of the app.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/pulse.sh"
source "$(dirname "$0")/lib/gui_probe.sh"
capture_scene stopped-sound-server streaming-only
speech=$VORNTIDE_AUDIO_WAV
unset VORNTIDE_AUDIO_WAV  # the microphone is the sound server's
pulse_start
start_app
wait_for app_connected 10 || fail "the app did not connect to the sound server"
focus_window "$EDITOR_WIN" "the editor"
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
records() { if [ -f "$HISTORY" ]; then grep -c . "$HISTORY"; else echo 0; fi; }
# Whether the HUD says the microphone is off (its description, as an assistive technology reads it).
mic_off_shown() { "$BIN/ax_tree" "$APP_PID" 2>/dev/null | grep -q '麦克风没开'; }

# One capture: the key pressed by the X probe, which times the overlay from the press (the first
# one is not held to it); a box; $2 run while the key is held (a person speaking); then its history
# line in $line. With "probe" as $3 the GUI thread is timed throughout, less the moments the scenario
# itself asks the app's windows through the accessibility bus (which the GUI thread answers): whether
# the overlay took the box, and $4, a look at the HUD before the key is let go.
capture() {
    local name=$1 before map paint
    before=$(records)
    xdotool mousemove $((X + 1)) $((Y - 16))
    [ "${3:-}" = probe ] && gui_probe_start "$APP_PID" "$EDITOR_PID"
    read -r _ map _ paint < <("$BIN/xprobe" down Alt_L 5000)
    echo "$name: overlay mapped ${map} ms, drawn ${paint} ms after the key"
    if [ "$name" != first ] && ! awk -v ms="$paint" 'BEGIN { exit !(ms >= 0 && ms <= 300) }'; then
        xdotool keyup Alt_L
        fail "$name: the overlay was drawn ${paint} ms after the key (at most 300)"
    fi
    xdotool mousedown 1 mousemove_relative --sync 220 36 mouseup 1
    [ "${3:-}" = probe ] && gui_probe_check "$name: key down"
    wait_for "overlay_marked $APP_PID" 10 || fail "$name: the overlay did not take the box"
    [ "${3:-}" = probe ] && gui_probe_start "$APP_PID" "$EDITOR_PID"
    eval "$2"
    [ "${3:-}" = probe ] && gui_probe_check "$name: key held"
    if [ -n "${4:-}" ]; then eval "$4"; fi
    shot "$name-held"
    [ "${3:-}" = probe ] && gui_probe_start "$APP_PID" "$EDITOR_PID"
    xdotool keyup Alt_L
    wait_for "[ \$(records) -gt $before ]" 30 || fail "$name: no history line: $(tail -3 "$LOG")"
    line=$(tail -1 "$HISTORY")
}
speak='paplay --device=room "$speech" || fail "paplay failed"'
# The capture heard the speaker: a recording from the server's input, and its words in the editor
# after the label of figure $2.
heard() {
    grep -q '"mic":"' <<<"$line" || fail "$1: nothing was recorded: $line"
    grep -q '"raw":"[^"]' <<<"$line" || fail "$1: no words were heard: $line"
    wait_for "grep -q '^content: .*图$2.[^ ]' '$EDITOR_LOG'" 10 || fail "$1: the words did not reach the editor: $(tail -2 "$EDITOR_LOG")"
}
unheard() { grep -q '"mic":' <<<"$line" && fail "$1: a recording from a stopped server: $line" || true; }
figures() { grep -c 'image=' "$EDITOR_LOG" || true; }

capture first "$speak"
heard first 1
# The first captures after the start load what captures need (the text reader, its models): two
# more overlays, closed with Escape, before the stopped server's captures are timed.
echo "warm-up: $("$BIN/xprobe" key Alt_L 2 1500 | tr '\n' ' ')"

echo "--- the sound server stops"
kill -STOP "$PULSE_PID"
pasted=$(figures)
# Held while speaking for longer than the recording waits for the server: the HUD then says the
# microphone is off.
mic_off='wait_for mic_off_shown 5 || fail "the HUD does not say the microphone is off"'
capture stopped 'sleep 4' probe "$mic_off"
unheard stopped
grep -q '"how":"麦克风没响应"' <<<"$line" || fail "the record does not say the microphone did not respond: $line"
wait_for "[ \$(figures) -gt $pasted ]" 10 || fail "the figure did not reach the editor: $(tail -2 "$EDITOR_LOG")"
wait_for "grep -q '^content: .*图2\$' '$EDITOR_LOG'" 10 || fail "the figure's label did not follow: $(tail -2 "$EDITOR_LOG")"
wait_for toast_shown 5 || fail "no message about the microphone"
gui_probe_check "stopped: release"
shot stopped-message

echo "--- still stopped, the app's own attempts to reach it failed meanwhile"
wait_for "! toast_shown" 10 || fail "the message stayed"
capture still-stopped 'sleep 1' probe "$mic_off"
unheard still-stopped
gui_probe_check "still-stopped: release"

echo "--- the sound server goes on"
kill -CONT "$PULSE_PID"
wait_for app_connected 10 || fail "the app did not reach the server again"
capture server-back "$speak"
heard server-back 4
kill -0 "$APP_PID" || fail "the app ended"
echo "PASS stopped_sound_server"
