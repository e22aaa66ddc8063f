# Sourced by end-to-end scenarios after desktop.sh: the recording test editor.
#   editor_open NAME   starts a "Paste Target" window logging to $E2E_TMP/editor-NAME.log, gives it
#                      the focus and sets EDITOR_LOG, EDITOR_PID and EDITOR_WIN.
#   editor_focus       brings it to the front and waits until its text box has the focus.
editor_open() {
    EDITOR_LOG="$E2E_TMP/editor-$1.log"
    : >"$EDITOR_LOG"
    open_window "the editor" paste_target "$BIN/paste_target" "$EDITOR_LOG"
    EDITOR_PID=$OPEN_PID EDITOR_WIN=$OPEN_WIN
}

# The text box's focus as the accessibility bus tells it, which is what the app asks before a paste.
editor_focus() {
    xdotool windowactivate --sync "$EDITOR_WIN"
    wait_for "focused $EDITOR_WIN && \"\$BIN/atspi_ui\" $EDITOR_PID focused | grep -q '^text$'" 10 \
        || fail "the editor's text box did not take the focus"
}
