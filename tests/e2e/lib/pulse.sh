# Sourced by end-to-end scenarios after desktop.sh: a private sound server whose default input is what
# plays into the sink "room", as into a person's microphone. Its socket is the scenario's own
# (PULSE_SERVER), so the app and the tools here reach only it.
#   pulse_start      starts it (again) and waits until it answers; sets PULSE_PID
#   app_connected    whether the app ($APP_PID) is a client of it
pulse_dir="$E2E_TMP/pulse"
mkdir -p "$pulse_dir"
export PULSE_SERVER="unix:$pulse_dir/native"

pulse_start() {
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$pulse_dir/native" \
        -L "module-null-sink sink_name=room" >>"$E2E_TMP/pulse.log" 2>&1 &
    PULSE_PID=$!
    E2E_PIDS+=($PULSE_PID)
    wait_for "pactl info" 10 || fail "PulseAudio did not start: $(tail -5 "$E2E_TMP/pulse.log")"
    pactl set-default-source room.monitor || fail "no default input"
}

app_connected() { pactl list clients 2>/dev/null | grep -q "application.process.id = \"$APP_PID\""; }
