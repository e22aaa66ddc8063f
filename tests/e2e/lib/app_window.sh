# Sourced by end-to-end scenarios that drive the app's own windows through the accessibility bus.
#   UI ARGS...            atspi_ui on the app $APP_PID (names, press, type, count...)
#   names                 the names of its controls, one a line
#   shows TEXT            whether a control of it is named TEXT
#   wait_shows TEXT [S]   waits up to S seconds (default 10) until one is
#   wait_shows_all TEXT...  waits up to 20 seconds until each TEXT names a control
#   press NAME [ROLE]     presses the control named NAME
#   pref KEY              the value of KEY in $PREFS (default the config home's prefs.json)
#   main_window           the main window's id, empty while it is not shown
#   signed_in_app PREFS   a signed-in user's folders (ACCOUNT, PREFS), prefs.json holding PREFS
#   open_main_window      starts the app quietly, then opens its main window (APP_PID, MAIN)
UI() { "$BIN/atspi_ui" "$APP_PID" "$@"; }
names() { UI names 2>/dev/null || true; }
shows() { grep -qF -- "$1" <<<"$(names)"; }
wait_shows() { wait_for "shows '$1'" "${2:-10}" || fail "\"$1\" never showed: $(names | cut -f2 | head -80 | tr '\n' '|')"; }
# Which TEXTs name no control, from one read of the names (each read walks the whole window).
shows_missing() {
    local all text
    all=$(names)
    for text; do grep -qF -- "$text" <<<"$all" || echo "$text"; done
}
wait_shows_all() {
    wait_for "[ -z \"\$(shows_missing $(printf '%q ' "$@"))\" ]" 20 \
        || fail "never showed: $(shows_missing "$@" | tr '\n' '|') among $(names | cut -f2 | head -80 | tr '\n' '|')"
}
press() { UI press "$@" || fail "cannot press \"$1\""; }
pref() {
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get(sys.argv[2], "<absent>"))' \
        "${PREFS:-$XDG_CONFIG_HOME/Dovrin/prefs.json}" "$1"
}
main_window() { xdotool search --onlyvisible --name '^Vorn Tide$' 2>/dev/null | head -1; }

signed_in_app() {
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
    export DADIDU_DADUZED_ODO="$E2E_TMP/account" DUZIVO_SHOTS_DIR="$E2E_TMP/shots"
    ACCOUNT=$DADIDU_DADUZED_ODO
    PREFS=$XDG_CONFIG_HOME/Dovrin/prefs.json
    mkdir -p "$ACCOUNT" "$DUZIVO_SHOTS_DIR" "$(dirname "$PREFS")"
    chmod 700 "$ACCOUNT"
    (umask 077; printf 'vt_e2e_user' >"$ACCOUNT/license_token")
    echo "$1" >"$PREFS"
}
# As a person opens it: the app started quietly, then a second launch brings up the main window.
open_main_window() {
    "$BIN/vorntide" --quiet >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
    wait_for "[ \$(lines_with 启动完成 '$ACCOUNT/point.log') -gt 0 ] || ! kill -0 $APP_PID" 30 \
        || fail "the app did not start: $(cat "$E2E_TMP/app.err")"
    timeout 20 "$BIN/vorntide" || fail "the second launch did not exit 0"
    wait_for '[ -n "$(main_window)" ]' 15 || fail "no main window after the second launch"
    MAIN=$(main_window)
    wait_for "painted $MAIN" 10 || fail "the main window was never drawn"
}
