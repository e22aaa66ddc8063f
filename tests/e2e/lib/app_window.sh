# Sourced by end-to-end scenarios that drive the app's own windows through the accessibility bus.
#   UI ARGS...            atspi_ui on the app $APP_PID (names, press, type, count...)
#   names                 the names of its controls, one a line
#   shows TEXT            whether a control of it is named TEXT
#   wait_shows TEXT [S]   waits up to S seconds (default 10) until one is
#   wait_shows_all TEXT...  waits up to 20 seconds until each TEXT names a control
#   press NAME [ROLE]     presses the control named NAME
#   pref KEY              the value of KEY in $PREFS (default the config home's prefs.json)
#   main_window           the main window's id, empty while it is not shown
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
