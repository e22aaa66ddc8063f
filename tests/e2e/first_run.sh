#!/usr/bin/env bash
# The first-run window as a new user meets it, at scale 2 in Simplified Chinese: signed out, it explains
# the gesture and offers sign-in and help; signed in without "flowDone", it lists what this desktop
# still lacks (no microphone, a microphone, a Wayland session), ticks the microphone step when a
# source appears in a running PulseAudio and the try step when a capture is saved, and
# "跳过，以后在设置里做" ends the flow for good. The help
# window generates the diagnostics document and reports a save into a folder that cannot be written.
source "$(dirname "$0")/lib/capture_scene.sh"
E2E_SCREEN=2560x1600x24 desktop_start  # room for a 980 x 620 window at scale 2
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
shot() { import -window root "$SHOTS/first-run-$1.png" 2>/dev/null || true; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_SCALE_FACTOR=2 DUZIVO_LANG=zh-Hans
export DUZIVO_SHOTS_DIR="$E2E_TMP/figures"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
unset VORNTIDE_AUDIO_WAV WAYLAND_DISPLAY XDG_SESSION_TYPE PULSE_SERVER
PREFS="$XDG_CONFIG_HOME/Dovrin/prefs.json"
LOG="$XDG_STATE_HOME/Dovrin/point.log"
mkdir -p "$HOME/Desktop" "$XDG_CONFIG_HOME/Dovrin"
cloud_start

start_app() {
    "$BIN/vorntide" >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
}
stop_app() {
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
}
# The first-run window: the application's window titled "Vorn Tide" at 980 x 620 (the About panel
# shares the title).
first_run_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" --name '^Vorn Tide$' 2>/dev/null); do
        xdotool getwindowgeometry "$id" | grep -q 'Geometry: 1960x1240' && { echo "$id"; return 0; }
    done
    return 0
}
# What an assistive technology reads of the application now.
ax() { "$BIN/ax_tree" "$APP_PID" 2>/dev/null || true; }
shows() { ax | awk -F'\t' '$5 == "showing"' | grep -qF -- "$1"; }
absent() { ! ax | grep -qF -- "$1"; }
# Clicks the centre of the showing element whose name is exactly $1 (the bus gives logical pixels).
click() {
    local box
    box=$(ax | awk -F'\t' -v n="$1" '$3 == n && $5 == "showing" { print $6; exit }')
    [ -n "$box" ] || fail "nothing named \"$1\" to click: $(ax | cut -f2-5)"
    set -- $box
    xdotool mousemove $((($1 + $3 / 2) * QT_SCALE_FACTOR)) $((($2 + $4 / 2) * QT_SCALE_FACTOR)) click 1
}
step_state() { ax | awk -F'\t' -v n="$1" '$3 == n && $5 == "showing" { print $4; exit }'; }

# --- Signed out: the welcome stage.
start_app
wait_for '[ -n "$(first_run_window)" ]' 20 || fail "no first-run window: $(cat "$E2E_TMP/app.err")"
win=$(first_run_window)
geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 1960x1240 ] || fail "the first-run window is $geometry, not 1960x1240"
wait_for 'shows "边圈边说，把修改说清楚"' 15 || fail "no welcome heading: $(ax | cut -f2-5)"
shows "登录或注册" || fail "no sign-in button"
shows "帮助" || fail "no help button"
absent "欢迎使用 Vorn Tide" || fail "the account window's welcome shows"
shot welcome

# Help: the diagnostics document with its eight keys; a save into a folder nobody may write fails in words.
click "帮助"
help_window() { xdotool search --onlyvisible --pid "$APP_PID" --name '^帮助与反馈$' 2>/dev/null | head -1; }
wait_for '[ -n "$(help_window)" ]' 10 || fail "no help window"
wait_for 'shows "生成诊断信息"' 10 || fail "no diagnostics button in the help window: $(ax | cut -f2-6)"
click "生成诊断信息"
wait_for 'shows "\"screenRecordingAllowed\""' 15 || fail "no diagnostics document"
for key in appVersion appBuild macOSVersion architecture networkOnline accessibilityAllowed screenRecordingAllowed microphoneAllowed; do
    ax | grep -q "\"$key\"" || fail "the document lacks $key"
done
shot help-document
click "保存诊断文件…"
dialog() { xdotool search --onlyvisible --pid "$APP_PID" --name '保存诊断文件' 2>/dev/null | head -1; }
wait_for '[ -n "$(dialog)" ]' 10 || fail "no save dialog"
# The focus is judged by name below: with --sync, xdotool waited out its own 15 s here although the
# dialog had the focus.
xdotool windowactivate "$(dialog)" 2>/dev/null || true
wait_for "xdotool getactivewindow getwindowname | grep -q 保存诊断文件" 5 || fail "the save dialog did not take the focus"
# A folder nobody may create files in, root included. Pasted whole: typed, the file name's completion
# pop-up takes the keys after "/proc/"; a name that matches nothing brings no pop-up.
target=/proc/driver/VornTide-diagnostics.json
"$BIN/paste_target" --copy "$target" &
E2E_PIDS+=($!)
wait_for "[ \"\$(xclip -o -selection clipboard)\" = $target ]" 5 || fail "the path did not reach the clipboard"
# The field reads the clipboard as it takes ctrl+v, before the Return behind it.
xdotool key ctrl+a ctrl+v Return
wait_for 'shows "保存失败，请检查目标文件夹权限后重试。"' 10 || { shot save-dialog; fail "a save into a folder that cannot be written did not report its failure"; }
shot help-save-failed
stop_app

# --- Signed in without "flowDone": the setup stage.
cloud_sign_in
setup_stage() {
    wait_for '[ -n "$(first_run_window)" ]' 20 || fail "no first-run window when signed in: $(cat "$E2E_TMP/app.err")"
    wait_for 'shows "还差几步就能用"' 15 || fail "no setup stage: $(ax | cut -f2-5)"
}

# No sound server, no WAV: the microphone step is the one to do.
start_app
setup_stage
wait_for 'shows "第 2 步，共 4 步"' 10 || fail "not on step 2 of 4: $(ax | cut -f2-5)"
shows "确认能截屏和录音" || fail "no point step"
absent "关掉截图右下角的小预览" || fail "the thumbnail step shows"
[ "$(step_state "打开辅助功能，替你按 Ctrl+V")" = "已完成" ] || fail "the accessibility row does not say 已完成"
[ "$(step_state "确认能截屏和录音")" = "未完成" ] || fail "the point row does not say 未完成"
shot setup-no-microphone
stop_app

# A running PulseAudio without a source, then one loaded while the pane shows: ticked within 1.5 s.
pulse_dir="$E2E_TMP/pulse"
mkdir -p "$pulse_dir"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$pulse_dir/native" >"$E2E_TMP/pulse.log" 2>&1 &
E2E_PIDS+=($!)
export PULSE_SERVER="unix:$pulse_dir/native"
wait_for "[ -S '$pulse_dir/native' ]" 10 || fail "PulseAudio did not start: $(cat "$E2E_TMP/pulse.log")"
start_app
setup_stage
wait_for 'shows "第 2 步，共 4 步"' 10 || fail "with no source, not on step 2 of 4"
pactl load-module module-null-source source_name=e2emic >/dev/null || fail "cannot load a null source"
loaded=$(date +%s%N)
wait_for '[ "$(step_state "确认能截屏和录音")" = "已完成" ]' 10 || fail "the point step did not tick: $(ax | cut -f2-5)"
took=$(( ($(date +%s%N) - loaded) / 1000000 ))
echo "point step ticked ${took} ms after the source appeared"
[ "$took" -le 1900 ] || fail "the point step ticked only after ${took} ms"
shows "第 4 步，共 4 步" || fail "did not move on to the try step"
shot setup-microphone-found
stop_app
unset PULSE_SERVER

# A WAV source: straight to the try step with the compact tour.
export VORNTIDE_AUDIO_WAV="$E2E_TMP/speech.wav"
espeak-ng -v en -s 150 -w "$VORNTIDE_AUDIO_WAV" "please make this button blue" || fail "espeak-ng failed"
start_app
setup_stage
wait_for 'shows "第 4 步，共 4 步"' 10 || fail "with a WAV input, not on step 4 of 4: $(ax | cut -f2-5)"
shows "按住，圈这个窗口里的任意地方，说一句话，松手" || fail "no try instruction"
shows "产品演示" || fail "no compact tour"
[ "$(step_state "试一次：按住 Alt 指着屏幕说")" = "未完成" ] || fail "the try row does not say 未完成"
shot setup-try

# A capture saved while the pane shows ticks the try step: hold left Alt over the editor, drag, speak, release.
editor_open first-run
xdotool type --delay 20 "SAVE BUTTON"
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
hold_capture $((X + 20)) $((Y + 20)) 300 60 4
wait_for "grep -q '^paste ' '$EDITOR_LOG'" 30 || fail "the capture did not arrive in the editor: $(cat "$EDITOR_LOG")"
wait_for '[ "$(step_state "试一次：按住 Alt 指着屏幕说")" = "已完成" ]' 10 || fail "the saved capture did not tick the try step"
wait_for 'shows "都好了"' 5 || fail "no finished view after the capture"
shot setup-done
stop_app

# A Wayland session: the point step is open again.
WAYLAND_DISPLAY=wayland-0 start_app
setup_stage
wait_for 'shows "第 2 步，共 4 步"' 10 || fail "under Wayland, the point step is not open"
shot setup-wayland
stop_app

# Skipping ends the flow: "flowDone" true, the window closed, and no window at the next launch.
start_app
setup_stage
click "跳过，以后在设置里做"
wait_for '[ -z "$(first_run_window)" ]' 10 || fail "the window stayed open after skipping: $(ax | cut -f2-6)"
grep -q '"flowDone": *true' "$PREFS" || fail "flowDone not written: $(cat "$PREFS")"
stop_app
starts=$(lines_with 启动完成 "$LOG")
start_app
# The first window is chosen as the start-up ends.
wait_for "[ \$(lines_with 启动完成 '$LOG') -gt $starts ] || ! kill -0 $APP_PID" 20 || fail "the start-up did not end: $(tail -5 "$E2E_TMP/app.err")"
kill -0 "$APP_PID" 2>/dev/null || fail "the application ended: $(tail -5 "$E2E_TMP/app.err")"
[ -z "$(first_run_window)" ] || fail "a first-run window opened after the flow was done"
absent "还差几步就能用" || fail "the setup stage is on the bus after the flow was done"
stop_app
echo "PASS first_run"
