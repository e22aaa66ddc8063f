#!/usr/bin/env bash
# The recovery sheet with every kind of row at once: a result the service finished but the app died
# before saving (restored, "复制"), an operation the service failed ("本次处理未成功。") and one it is
# still working on ("结果仍在处理中，可稍后刷新。"), which a refresh brings back once it is done; then
# a copy. Screenshots in $VORNTIDE_E2E_SHOTS (sheet-rows.png, sheet-refreshed.png, sheet-copied.png).
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/durable_app.sh"
# Long enough for the app to restart and open the sheet while the service still works.
capture_scene --kill-hook sheet normal --state-dir "$E2E_TMP/cloud-state" --slow-result-seconds 40

finished() { grep -c '"credit_finished"' "$CLOUD_LOG" || true; }
# One capture that kills the app at $1; waits until it is gone.
killed_capture() {
    start_app VORNTIDE_KILL_AT=$1
    capture
    wait_for "! kill -0 $APP_PID 2>/dev/null" 40 || fail "$1: the app did not stop itself: $(tail -3 "$LOG")"
}

# Restored: the service finished, the app died holding the unsaved claim reply.
killed_capture claimReply
# Failed: the app died as the recording ended and the service then failed the operation.
cloud_scenario operation-fails
before=$(finished)
killed_capture freezeOutputLanguage
wait_for "[ \$(finished) -gt $before ]" 30 || fail "the stand-in did not finish the failing operation"
grep '"credit_finished"' "$CLOUD_LOG" | tail -1 | grep -q '"state":"failed"' || fail "the operation did not fail"
# Pending: the service takes 40 s over the last one.
cloud_scenario slow-result
killed_capture freezeOutputLanguage
start_app
open_sheet
shot sheet-rows
[ "$(sheet_count 本次处理未成功。)" = 1 ] || fail "no failed row: $("$BIN/a11y_press" --list "$SHEET")"
[ "$(sheet_count 结果仍在处理中，可稍后刷新。)" = 1 ] && [ "$(sheet_count 复制)" = 1 ] || fail "rows: $("$BIN/a11y_press" --list "$SHEET")"

# Once the service is done, a refresh restores the pending one. A load that ends in the problem line
# (the service slow to answer on a busy machine) is settled too, so wait for the restored row itself.
refresh_until "[ \"\$(sheet_count 复制)\" = 2 ]" 90 \
    || fail "the pending row never came back: $("$BIN/a11y_press" --list "$SHEET")"
shot sheet-refreshed
lines=$(grep -c . "$HISTORY" 2>/dev/null || echo 0)
"$BIN/a11y_press" "$SHEET" "复制" 5 || fail "the copy button did not press"
wait_for "[ \$(grep -c . '$HISTORY') -gt $lines ]" 10 || fail "no history line after the copy"
[ -n "$(xclip -o -selection clipboard 2>/dev/null)" ] || fail "nothing on the clipboard"
shot sheet-copied
"$BIN/a11y_press" "$SHEET" "完成" 5 || true
stop_app
echo "PASS recovery sheet"
