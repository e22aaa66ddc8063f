# Sourced first by the capture scenarios: re-runs the script under a session bus of its own (for the
# accessibility bus), then brings in desktop.sh, cloud.sh and editor.sh.
#   capture_scene [--kill-hook] NAME [cloud options...]
#       the desktop with a tray, app_home, the stand-in cloud started with those options and signed
#       in to, speech_wav, the editor NAME and app_prefs.
#   app_home [--kill-hook]   the private home; sets SHOTS, LOG, HISTORY and JOURNAL (the test
#                            account's result journal). --kill-hook makes the account folder a test
#                            folder, where VORNTIDE_KILL_AT is obeyed.
#   speech_wav [WORDS]       the speech the recorder plays
#   app_prefs [FIELDS]       the first run done, and those preference fields
#   shot NAME                a picture of the screen in $SHOTS
#   start_app [VAR=value...] starts the application at login (with those variables) and waits until
#                            its start-up ended and, while the stand-in runs, its profile was read
#   stop_app                 ends it
#   hold_capture [--keep] [--shots NAME] X Y DX DY [SECONDS]
#       the capture gesture: left Alt held with the pointer at X,Y until the overlay shows, a box
#       dragged by DX,DY, and Alt let go once the overlay of the app $APP_PID holds the box, after
#       SECONDS of speaking if given. --keep leaves Alt down for the caller to let go; --shots takes
#       the pictures NAME-held (overlay shown) and NAME-marked (just before the release).
#   timed_key_down NAME [MS]
#       left Alt pressed and left down by the X probe, which times the overlay from the press by the X
#       server's events; lets Alt go and fails unless it was drawn within MS (300 unless given)
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
source "$(dirname "${BASH_SOURCE[0]}")/cloud.sh"
source "$(dirname "${BASH_SOURCE[0]}")/editor.sh"

capture_scene() {
    local hook=
    [ "$1" = --kill-hook ] && { hook=$1; shift; }
    local name=$1
    shift
    desktop_start --tray
    app_home $hook
    cloud_start "$@"
    cloud_sign_in
    speech_wav
    editor_open "$name"
    app_prefs
}

# The private home's folders, figures and Chinese texts; sets SHOTS, LOG, HISTORY and JOURNAL.
app_home() {
    SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/shots}
    mkdir -p "$SHOTS"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
    export DUZIVO_SHOTS_DIR="$E2E_TMP/figures" DUZIVO_LANG=zh-Hans
    LOG="$XDG_STATE_HOME/Dovrin/point.log"
    if [ "${1:-}" = --kill-hook ]; then
        export DADIDU_DADUZED_ODO="$XDG_DATA_HOME/Dovrin"
        LOG="$DADIDU_DADUZED_ODO/point.log"
    fi
    HISTORY="$XDG_DATA_HOME/Dovrin/history/history.jsonl"
    JOURNAL="$XDG_DATA_HOME/Dovrin/history/credit-results/$(printf '%s' local-test-account | sha256sum | cut -d' ' -f1)"
}
# Speech the recorder plays as its microphone: the words given, or a request about a button.
speech_wav() {
    export VORNTIDE_AUDIO_WAV="$E2E_TMP/speech.wav"
    espeak-ng -v en -s 150 -w "$VORNTIDE_AUDIO_WAV" "${1:-please make this button blue}" || fail "espeak-ng failed"
}
# The first run done, with more preference fields if given ('"key":value,...').
app_prefs() {
    mkdir -p "$XDG_CONFIG_HOME/Dovrin"
    echo "{\"onboarded\":true,\"flowDone\":true${1:+,$1}}" >"$XDG_CONFIG_HOME/Dovrin/prefs.json"
}

shot() { import -window root "$SHOTS/$1.png"; }

profiles() { lines_with '"path":"/v1/me"' "$CLOUD_LOG"; }
cloud_up() { kill -0 "$CLOUD_PID" 2>/dev/null; }
start_app() {
    local profiles starts
    profiles=$(profiles) starts=$(lines_with 启动完成 "$LOG")
    # At login: no first window takes the focus from the editor.
    env "$@" "$BIN/vorntide" --quiet >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
    # The line ends the start-up, the trigger key's tap long running.
    wait_for "[ \$(lines_with 启动完成 '$LOG') -gt $starts ] || ! kill -0 $APP_PID" 20 \
        || fail "the start-up did not end: $(tail -3 "$E2E_TMP/app.err")"
    kill -0 "$APP_PID" 2>/dev/null || fail "vorntide exited: $(tail -3 "$E2E_TMP/app.err")"
    if cloud_up; then
        wait_for "[ \$(profiles) -gt $profiles ]" 15 || fail "the app did not read its profile: $(tail -3 "$E2E_TMP/app.err")"
    fi
}
stop_app() { kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; }

hold_capture() {
    local keep= shots=
    while [[ $1 == --* ]]; do
        case $1 in
        --keep) keep=1; shift ;;
        --shots) shots=$2; shift 2 ;;
        *) fail "hold_capture: unknown option $1" ;;
        esac
    done
    xdotool mousemove "$1" "$2" keydown Alt_L
    wait_for overlay_shown 10 || fail "no capture overlay while Alt is held: $(tail -3 "$LOG" 2>/dev/null)"
    if [ -n "$shots" ]; then shot "$shots-held"; fi
    xdotool mousedown 1 mousemove_relative --sync "$3" "$4" mouseup 1
    # The overlay hears the mouse apart from the key: the box is its own once its undo is on.
    wait_for "overlay_marked $APP_PID" 10 || fail "the overlay did not take the box"
    if [ -n "${5:-}" ]; then
        sleep "$5"  # speaking: the recorder plays the WAV in real time while the key is down
    fi
    if [ -n "$shots" ]; then shot "$shots-marked"; fi
    if [ -z "$keep" ]; then xdotool keyup Alt_L; fi
}

timed_key_down() {
    local map paint
    read -r _ map _ paint < <("$BIN/xprobe" down Alt_L 5000)
    echo "$1: overlay mapped ${map} ms, drawn ${paint} ms after the key"
    if ! awk -v ms="$paint" -v most="${2:-300}" 'BEGIN { exit !(ms >= 0 && ms <= most) }'; then
        xdotool keyup Alt_L
        fail "$1: the overlay was drawn ${paint} ms after the key (at most ${2:-300})"
    fi
}
