# Sourced by the durable-path scenarios after capture_scene.sh: a capture in the editor (left Alt held,
# a box drawn) and the records page's recovery sheet.
#   capture [SECONDS]          one capture in the editor, speaking for SECONDS (default 2.5)
#   capture ends [SCENARIO]    one speaking until the capture ends by itself (its overlay closes), the
#                              stand-in switched to SCENARIO once the box is drawn
#   open_sheet                 opens the recovery sheet ($SHEET) and waits for its load to end
#   sheet_count NAME           how many showing controls of the sheet are named NAME
#   refresh_until_settled [S]  presses the sheet's refresh until no row is pending
#   refresh_until COND [S]     presses the sheet's refresh until COND holds

capture() {
    focus_window "$EDITOR_WIN" "the editor"
    eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
    if [ "${1:-}" = ends ]; then
        # The key comes up once the capture has ended, as a person's would.
        hold_capture --keep $((X + 20)) $((Y + 20)) 220 36
        if [ -n "${2:-}" ]; then cloud_scenario "$2"; fi
        wait_for "! overlay_shown" 20 || fail "the capture did not end by itself"
        xdotool keyup Alt_L
    else
        hold_capture $((X + 20)) $((Y + 20)) 220 36 "${1:-2.5}"
    fi
}

SHEET="vorntide/恢复未完成结果"  # the recovery sheet's window
sheet_count() { "$BIN/a11y_press" --count "$SHEET" "$1"; }
sheet_list() { "$BIN/a11y_press" --list "$SHEET" 2>/dev/null || true; }
# A load ends in rows, the empty line or a problem line; the first load shows none of them before.
sheet_loaded() {
    grep -qE $'\t(复制|本次处理未成功。|结果仍在处理中，可稍后刷新。|暂无待恢复结果|暂时无法恢复结果，请稍后重试。)$' <<<"$(sheet_list)"
}
# Loaded, with no row the service is still working on.
sheet_settled() {
    local rows
    rows=$(sheet_list)
    grep -qE $'\t(复制|本次处理未成功。|暂无待恢复结果|暂时无法恢复结果，请稍后重试。)$' <<<"$rows" \
        && ! grep -q $'\t结果仍在处理中，可稍后刷新。$' <<<"$rows"
}
# Opens the main window's records page and its recovery sheet, and waits for the load to end.
open_sheet() {
    "$BIN/vorntide" >/dev/null 2>&1 || fail "the second launch failed"
    # The tabs answer a click, not an accessibility action.
    wait_for "'$BIN/a11y_press' --where vorntide 记录" 10 || fail "no records tab"
    xdotool mousemove $("$BIN/a11y_press" --where vorntide "记录") click 1
    "$BIN/a11y_press" vorntide "恢复未完成结果" 10 || fail "no recovery entry on the records page: $(shot no-entry; "$BIN/a11y_press" --list vorntide)"
    wait_for sheet_loaded 20 || fail "the recovery sheet did not load: $(shot no-sheet; "$BIN/a11y_press" --list vorntide)"
}
# Presses the sheet's refresh until no row is pending. A press while a load runs is refused (the
# button is off), so pressing at each poll starts one load at a time.
refresh_until_settled() {
    refresh_until sheet_settled "${1:-20}"
}
refresh_until() {
    wait_for "$1 || { '$BIN/a11y_press' '$SHEET' 刷新 1; false; }" "${2:-20}"
}
