#!/usr/bin/env bash
# The sound server coming back. The app starts while no sound server runs: a capture then records
# nothing ("麦克风没开"). The server starts, as a desktop's does late after login, with speech played
# into its default input as into a person's microphone: the next capture hears the words and they
# arrive in the editor, with no restart of the app. The same after the server crashed (SIGKILL) and
# was started again.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/pulse.sh"
capture_scene sound-server streaming-only
speech=$VORNTIDE_AUDIO_WAV
unset VORNTIDE_AUDIO_WAV  # the microphone is the sound server's from here on

start_app
focus_window "$EDITOR_WIN" "the editor"
xdotool type --delay 20 "SAVE BUTTON"
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
records() { if [ -f "$HISTORY" ]; then grep -c . "$HISTORY"; else echo 0; fi; }

# One capture with the words spoken while Alt is held (played into the sink while a server runs);
# waits for its history line and leaves it in $line.
capture() {
    local before
    before=$(records)
    hold_capture --keep --shots "$1" $((X + 1)) $((Y - 16)) 220 36
    if [ "${2:-}" = speak ]; then
        paplay --device=room "$speech" || fail "$1: paplay failed"
    else
        sleep 2  # the same time of speaking, to nobody
    fi
    xdotool keyup Alt_L
    wait_for "[ \$(records) -gt $before ]" 30 || fail "$1: no history line: $(tail -3 "$LOG")"
    line=$(tail -1 "$HISTORY")
}
# The capture heard the speaker: a recording from the server's input, and its words in the editor.
heard() {
    grep -q '"mic":"' <<<"$line" || fail "$1: nothing was recorded: $line"
    grep -q '"raw":"[^"]' <<<"$line" || fail "$1: no words were heard: $line"
    wait_for "grep -q '^content: .*图$2.[^ ]' '$EDITOR_LOG'" 10 || fail "$1: the words did not reach the editor: $(tail -2 "$EDITOR_LOG")"
    echo "$1 heard: $(python3 -c 'import json,sys; e=json.loads(sys.argv[1]); print(e["raw"], "/", e["audio_s"], "s,", e["level"], "from", e["mic"])' "$line")"
}

# No server: the capture records nothing and says so.
capture no-server
grep -q '"mic":' <<<"$line" && fail "a recording without a sound server: $line"
grep -q '"raw":"[^"]' <<<"$line" && fail "words without a sound server: $line"

# The server starts after the app: the next capture hears, without a restart.
pulse_start
wait_for app_connected 10 || echo "the app has not connected to the new server yet"
capture server-started speak
heard server-started 2

# The server crashes and comes back.
kill -KILL "$PULSE_PID"
wait "$PULSE_PID" 2>/dev/null || true
wait_for "! pactl info" 5 || fail "the killed server still answers"
pulse_start
wait_for app_connected 10 || echo "the app has not connected to the restarted server yet"
capture server-restarted speak
heard server-restarted 3
kill -0 "$APP_PID" || fail "the app ended"
echo "PASS sound_server"
