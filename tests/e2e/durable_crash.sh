#!/usr/bin/env bash
# The crash matrix of the durable path: the application kills itself (SIGKILL) at each of the eight
# steps of a result's way from the service to the editor, is started again, pastes nothing by itself,
# and the user brings the result back from the records page's recovery sheet ("复制"). Every text
# must end up in the editor once or on the clipboard with a clean history line; none twice, none lost.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/durable_app.sh"
# The kill hook works only in an account test folder: the usual one, so nothing else moves.
capture_scene --kill-hook crash normal --state-dir "$E2E_TMP/cloud-state"

# Text pastes the editor received (an image paste carries no text).
text_pastes() { grep -c '^paste formats=.* text=' "$EDITOR_LOG" || true; }
# The text of an operation's stored result.
stored_text() {
    python3 -c 'import json,base64,sys; e=json.load(open(sys.argv[1])); print(json.loads(base64.b64decode(e["payload"]))["text"], end="")' "$JOURNAL/$1.json"
}
BEGUN_NOTE="这条结果可能已经贴进输入框了：复制前先看一眼，免得贴两遍。"
steps="freezeOutputLanguage prepare claimReply save markAcknowledged beginPaste pasteKeystroke completePaste"
lost=0 duplicated=0 total=0
for step in $steps; do
    total=$((total + 1))
    ops_before=$(ls "$JOURNAL" 2>/dev/null | grep -c '\.json$' || true)
    start_app VORNTIDE_KILL_AT=$step
    step_pastes=$(text_pastes)
    capture
    wait_for "! kill -0 $APP_PID 2>/dev/null" 40 || fail "$step: the app did not stop itself: $(tail -3 "$LOG")"
    grep -q "test kill at $step" "$LOG" || fail "$step: the app died elsewhere: $(tail -3 "$LOG")"
    op=$(ls -t "$JOURNAL" | grep '\.json$' | head -1 | sed 's/\.json$//')
    # Every capture says the same words: what this step pasted is told by the count of text pastes.
    n=$(( $(text_pastes) - step_pastes ))
    [ "$(ls "$JOURNAL" | grep -c '\.json$')" -gt "$ops_before" ] || fail "$step: no journal entry"

    pastes=$(text_pastes)
    start_app
    open_sheet
    # The sheet's load resumed the step's operation: had the restart pasted anything, it is in by now.
    [ "$(text_pastes)" = "$pastes" ] || fail "$step: the restarted app pasted by itself"
    shot "sheet-$step"
    # A result the service is still finishing shows as pending: refresh until it is there.
    refresh_until_settled 20 || true
    # A paste begun and never confirmed may be in the editor already: its row says so, no other does.
    begun=0
    case $step in beginPaste | pasteKeystroke) begun=1 ;; esac
    [ "$(sheet_count "$BEGUN_NOTE")" = "$begun" ] || fail "$step: the begun-paste line shows $(sheet_count "$BEGUN_NOTE") times"
    rows=$(sheet_count 复制)
    copied=no
    if [ "$rows" -ge 1 ]; then
        "$BIN/a11y_press" "$SHEET" "复制" 5 || fail "$step: the copy button did not press"
        wait_for "grep -q '\"credit_operation_id\":\"$op\"' '$HISTORY'" 10 || fail "$step: no history line after the copy: $(shot copy-failed-$step; tail -5 "$LOG"; grep -c . "$HISTORY")"
        copied=yes
        shot "copied-$step"
    fi
    text=$(stored_text "$op")
    [ -n "$text" ] || fail "$step: no stored text for $op"
    clip=$(xclip -o -selection clipboard 2>/dev/null || true)
    line=$(grep "\"credit_operation_id\":\"$op\"" "$HISTORY" | tail -1 || true)
    if [ "$n" -gt 1 ]; then
        duplicated=$((duplicated + 1)); echo "duplicated at $step"
    elif [ "$n" = 0 ] && ! { [ "$copied" = yes ] && [ "$clip" = "$text" ] && ! grep -q '"fallback"' <<<"$line"; }; then
        lost=$((lost + 1)); echo "lost at $step (copied $copied, clipboard: $clip)"
    fi
    "$BIN/a11y_press" "$SHEET" "完成" 5 || true
    stop_app
    echo "ok $step (in editor $n, copied $copied)"
done
echo "durable crash matrix: $total steps, $lost lost, $duplicated duplicated"
[ "$lost" = 0 ] && [ "$duplicated" = 0 ] || fail "results were lost or duplicated"
