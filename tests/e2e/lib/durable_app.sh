# Sourced by the durable-path scenarios after desktop.sh, cloud.sh and editor.sh: the application
# started and stopped around captures, a capture in the editor (left Alt held, a box drawn), and the
# records page's recovery sheet opened. Needs $EDITOR_WIN, $CLOUD_LOG and VORNTIDE_AUDIO_WAV set.
#   start_app [VAR=value...]   starts the app (with those variables) and waits until it read its profile
#   stop_app                   ends it
#   capture                    one capture in the editor
#   open_sheet                 opens the recovery sheet ($SHEET) and waits for its load to end

profiles() { grep -c '"path":"/v1/me"' "$CLOUD_LOG" || true; }
start_app() {
    local before
    before=$(profiles)
    env "$@" "$BIN/vorntide" --quiet >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
    wait_for "[ \$(profiles) -gt $before ]" 15 || fail "the app did not read its profile: $(tail -3 "$E2E_TMP/app.err")"
    sleep 1
}
stop_app() { kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; }
capture() {
    xdotool windowactivate --sync "$EDITOR_WIN"
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
    xdotool mousemove $((X + 20)) $((Y + 20))
    xdotool keydown Alt_L
    sleep 1.0
    xdotool mousedown 1
    xdotool mousemove_relative --sync 220 36
    sleep 0.2
    xdotool mouseup 1
    sleep 2.5
    xdotool keyup Alt_L
}
# Opens the main window's records page and its recovery sheet, and waits for the load to end.
open_sheet() {
    "$BIN/vorntide" >/dev/null 2>&1 || fail "the second launch failed"
    # The tabs answer a click, not an accessibility action.
    wait_for "'$BIN/a11y_press' --where vorntide 记录" 10 || fail "no records tab"
    xdotool mousemove $("$BIN/a11y_press" --where vorntide "记录") click 1
    "$BIN/a11y_press" vorntide "恢复未完成结果" 10 || fail "no recovery entry on the records page: $(shot no-entry; "$BIN/a11y_press" --list vorntide)"
    wait_for "[ \$('$BIN/a11y_press' --count '$SHEET' 刷新) -ge 1 ]" 10 || fail "no recovery sheet"
    sleep 1
}

SHEET="vorntide/恢复未完成结果"  # the recovery sheet's window
