#!/usr/bin/env bash
# The crash matrix of the durable path: the application kills itself (SIGKILL) at each of the eight
# steps of a result's way from the service to the editor, is started again, pastes nothing by itself,
# and the user brings the result back from the records page's recovery sheet ("复制"). Every text
# must end up in the editor once or on the clipboard with a clean history line; none twice, none lost.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
source "$(dirname "$0")/lib/editor.sh"
source "$(dirname "$0")/lib/durable_app.sh"
desktop_start --tray
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
shot() { import -window root "$SHOTS/$1.png"; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TMPDIR=/tmp
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
export DUZIVO_SHOTS_DIR="$E2E_TMP/figures" DUZIVO_LANG=zh-Hans
# The kill hook works only in an account test folder: the usual one, so nothing else moves.
export DADIDU_DADUZED_ODO="$XDG_DATA_HOME/Dovrin"
HISTORY="$DADIDU_DADUZED_ODO/history/history.jsonl"
LOG="$DADIDU_DADUZED_ODO/point.log"

cloud_start normal --state-dir "$E2E_TMP/cloud-state"
cloud_sign_in
JOURNAL="$DADIDU_DADUZED_ODO/history/credit-results/$(printf '%s' local-test-account | sha256sum | cut -d' ' -f1)"

WAV="$E2E_TMP/speech.wav"
espeak-ng -v en -s 150 -w "$WAV" "please make this button blue" || fail "espeak-ng failed"
export VORNTIDE_AUDIO_WAV="$WAV"
editor_open crash
mkdir -p "$XDG_CONFIG_HOME/Dovrin"
echo '{"onboarded":true,"flowDone":true}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"

# Text pastes the editor received (an image paste carries no text).
text_pastes() { grep -c '^paste formats=.* text=' "$EDITOR_LOG" || true; }
# The text of an operation's stored result.
stored_text() {
    python3 -c 'import json,base64,sys; e=json.load(open(sys.argv[1])); print(json.loads(base64.b64decode(e["payload"]))["text"], end="")' "$JOURNAL/$1.json"
}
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
    sleep 2
    [ "$(text_pastes)" = "$pastes" ] || fail "$step: the restarted app pasted by itself"
    open_sheet
    shot "sheet-$step"
    # A result the service is still finishing shows as pending: refresh until it is there.
    rows=0
    for try in 1 2 3 4 5; do
        rows=$("$BIN/a11y_press" --count "$SHEET" "复制")
        [ "$rows" -ge 1 ] && break
        "$BIN/a11y_press" "$SHEET" "刷新" 5 || true
        sleep 1.5
    done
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
