# Sourced by end-to-end scenarios after desktop.sh: the recording test editor.
#   editor_open NAME   starts a "Paste Target" window logging to $E2E_TMP/editor-NAME.log and sets
#                      EDITOR_LOG and EDITOR_WIN once the window is there.
editor_open() {
    EDITOR_LOG="$E2E_TMP/editor-$1.log"
    : >"$EDITOR_LOG"
    "$BIN/paste_target" "$EDITOR_LOG" &
    E2E_PIDS+=($!)
    wait_for "xdotool search --name '^Paste Target$'" 10 || fail "editor window did not appear"
    EDITOR_WIN=$(xdotool search --name '^Paste Target$' | head -1)
}
