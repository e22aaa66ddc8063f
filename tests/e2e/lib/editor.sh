# Sourced by end-to-end scenarios after desktop.sh: the recording test editor.
#   editor_open NAME   starts a "Paste Target" window logging to $E2E_TMP/editor-NAME.log and sets
#                      EDITOR_LOG, EDITOR_PID and EDITOR_WIN once the window is there.
#   editor_focus       brings it to the front and waits until its text box has the focus.
editor_open() {
    EDITOR_LOG="$E2E_TMP/editor-$1.log"
    : >"$EDITOR_LOG"
    "$BIN/paste_target" "$EDITOR_LOG" &
    EDITOR_PID=$!
    E2E_PIDS+=($EDITOR_PID)
    wait_for "xdotool search --name '^Paste Target$'" 10 || fail "editor window did not appear"
    EDITOR_WIN=$(xdotool search --name '^Paste Target$' | head -1)
}

# The text box's focus as the accessibility bus tells it, which is what the app asks before a paste.
editor_focus() {
    xdotool windowactivate --sync "$EDITOR_WIN"
    wait_for "focused $EDITOR_WIN && \"\$BIN/atspi_ui\" $EDITOR_PID focused | grep -q '^text$'" 10 \
        || fail "the editor's text box did not take the focus"
}
