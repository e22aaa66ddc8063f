#!/usr/bin/env bash
# The capture with privacy masking on: a synthetic address on screen is covered with a grey box in the
# figure that reaches the editor. Then with the recognition models missing: the capture pastes no
# figure at all, records the failure and logs why; the same with a damaged model and without the
# recognition module.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/models.sh"
desktop_start
# A dark desktop: beside it one grey level cannot tell the window's text from the ground.
convert -size 1920x1080 xc:'#1d1f21' "$E2E_TMP/desktop.png"
display -window root "$E2E_TMP/desktop.png" 2>/dev/null || true  # sets the background, then reports 1
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
shot() { import -window root "$SHOTS/$1.png"; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
export DUZIVO_SHOTS_DIR="$E2E_TMP/figures" DUZIVO_LANG=zh-Hans
LOG="$XDG_STATE_HOME/Dovrin/point.log"
HISTORY="$XDG_DATA_HOME/Dovrin/history/history.jsonl"

cloud_start
cloud_sign_in
editor_open masking

mkdir -p "$XDG_CONFIG_HOME/Dovrin"
echo '{"onboarded":true,"flowDone":true,"privacyMaskOptIn":true}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"
start_app() {  # [folder of the program, bin/ by default]
    "${1:-$BIN}/vorntide" --quiet >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
    wait_for "[ -S '$XDG_DATA_HOME/Dovrin/agent.sock' ]" 20 || fail "vorntide did not start: $(cat "$E2E_TMP/app.err")"
}
start_app
# The recognition engines are loaded at first use, not at start.
mapped() { grep -q "$1" "/proc/$APP_PID/maps"; }
! mapped libtesseract || fail "the recognition library was loaded at start"

focus_window "$EDITOR_WIN" "the editor"
xdotool type --delay 10 "contact: synthetic.person@example.test"
wait_for "grep -q 'content: contact: synthetic.person@example.test' '$EDITOR_LOG'" 10 || fail "the editor did not take the text"
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
records() { [ -f "$HISTORY" ] && wc -l <"$HISTORY" || echo 0; }

# Hold left Alt, box the line, release once the overlay holds the box.
capture() { hold_capture $((X + 1)) $((Y - 4)) 420 36; }

import -window "$EDITOR_WIN" "$E2E_TMP/editor-typed.png"
capture
# The first masked capture may wait for the engine's warm-up.
wait_for "[ \$(records) -ge 1 ]" 120 || fail "no record of the masked capture: $(tail -3 "$LOG")"
wait_for "grep -q '^paste formats=.*image/png' '$EDITOR_LOG'" 10 || { shot no-figure; fail "no figure in the editor: $(tail -1 "$HISTORY"; grep -v '^This plugin' "$E2E_TMP/app.err" | tail -20)"; }
wait_for "! overlay_shown && redrawn $EDITOR_WIN '$E2E_TMP/editor-typed.png'" 10 || fail "the editor does not show the figure"
shot masked-editor
FIGURE=$(ls -t "$DUZIVO_SHOTS_DIR"/*.png | head -1)
cp "$FIGURE" "$SHOTS/masked-figure.png"
grey=$(convert "$FIGURE" -alpha off -fill black +opaque '#8C8C8C' -fill white -opaque '#8C8C8C' -format '%[fx:int(mean*w*h)]' info:)
[ "$grey" -gt 2000 ] || fail "the figure carries no grey mask ($grey grey pixels)"
echo "masked figure: $grey grey pixels"
mapped libvorntide-recognition.so || fail "the masked capture did not load the recognition module"

# Without recognition models, with a damaged one (which would abort the library as it loads), or run
# from a copy of bin/ without the recognition module, the engine cannot start: nothing leaves, and the
# app goes on.
BARE="$E2E_TMP/bare"
mkdir -p "$BARE"
for f in vorntide vorntide-model-probe; do ln "$BIN/$f" "$BARE/$f" 2>/dev/null || cp "$BIN/$f" "$BARE/$f"; done
for folder in "$E2E_TMP/no-models" "$(models keep header)" "$BARE"; do
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    rm -f "$XDG_DATA_HOME/Dovrin/agent.sock"
    if [ "$folder" = "$BARE" ]; then
        start_app "$BARE"
    else
        mkdir -p "$folder"
        TESSDATA_PREFIX="$folder" start_app
    fi
    focus_window "$EDITOR_WIN" "the editor"
    before_pastes=$(grep -c '^paste ' "$EDITOR_LOG")
    before_records=$(records)
    before_failures=$(grep -c '隐私遮挡失败.*\(recognition model\|module\)' "$LOG" || true)
    capture
    wait_for "[ \$(records) -gt $before_records ]" 60 || fail "$folder: no record of the refused capture: $(tail -3 "$LOG")"
    shot "refused-toast-$(basename "$folder")"
    tail -1 "$HISTORY" | grep -q '"fallback":"截图失败"' || fail "$folder: the refused capture is not recorded as failed: $(tail -1 "$HISTORY")"
    wait_for "[ \$(grep -c '隐私遮挡失败.*\(recognition model\|module\)' '$LOG') -gt $before_failures ]" 10 ||
        fail "$folder: the log does not say why masking failed: $(tail -3 "$LOG")"
    [ "$(grep -c '^paste formats=.*image/png' "$EDITOR_LOG")" -le "$before_pastes" ] || fail "$folder: a figure was pasted without masking"
    grep '^paste formats=' "$EDITOR_LOG" | tail -n +2 | grep -q 'image/png' && fail "$folder: a figure reached the editor without masking"
    kill -0 "$APP_PID" 2>/dev/null || fail "$folder: the app ended"
done
echo "PASS capture_masking"
