#!/usr/bin/env bash
# System screenshots picked up and pasted, as a person meets them: the tray application running with
# an accessibility bus, signed in to the stand-in, the recording editor focused, and screenshots saved
# by `import` where the desktop's tools save them. Then xterm in front, signed out, masking on (and
# its engine missing), and the retention sweep under a clock eight days ahead.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
source "$(dirname "$0")/lib/editor.sh"
trap 'echo "FAIL: screenshots.sh line $LINENO: $BASH_COMMAND" >&2' ERR
desktop_start
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
snap() { import -window root "$SHOTS/$1.png"; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 DUZIVO_LANG=zh-Hans
# The data folder lies outside the home, whose ~/.local/share never exists: the trash must still work.
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$E2E_TMP/xdgdata" XDG_STATE_HOME="$HOME/.local/state"
unset DUZIVO_SHOTS_DIR
PICS="$HOME/Pictures" DESK="$HOME/Desktop"
TOOLS="$PICS/Screenshots" FOLDER="$PICS/截图"
mkdir -p "$TOOLS" "$DESK"
PREFS="$XDG_CONFIG_HOME/Dovrin/prefs.json"
mkdir -p "$(dirname "$PREFS")"
prefs() { echo "{\"onboarded\":true,\"flowDone\":true$1}" >"$PREFS"; }
prefs ''

cloud_start
cloud_sign_in

APP_OUT="$E2E_TMP/app.out"
start_app() {
    : >"$APP_OUT"
    (cd "$E2E_TMP" && exec "$@" "$BIN/vorntide" --quiet >>"$APP_OUT" 2>>"$E2E_TMP/app.err") &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
    wait_for "grep -q '开始盯截图: 桌面、' '$APP_OUT'" 20 || fail "no start line: $(cat "$APP_OUT" "$E2E_TMP/app.err")"
}
stop_app() { kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; }
expect_line() { wait_for "grep -qF -- '$1' '$APP_OUT'" "${2:-10}" || fail "no line '$1': $(cat "$APP_OUT")"; }
pastes() { grep -c '^paste formats=image/png' "$EDITOR_LOG" || true; }
stamp() { date '+%Y-%m-%d %H-%M-%S'; }
# A small picture saved somewhere else first, then moved in whole: a new file, fully written.
drop() { convert -size 320x200 xc:"${3:-#3366cc}" "$E2E_TMP/drop.png" && mv "$E2E_TMP/drop.png" "$1/$2"; }

editor_open shots
# There before the start: never delivered. The second only takes the name of a later one.
convert -size 64x64 xc:gray "$DESK/Screenshot present.png"
mkdir -p "$FOLDER" && convert -size 64x64 xc:'#aa3333' "$FOLDER/Screenshot dup.png"
start_app
grep -qF "开始盯截图: 桌面、$PICS、$TOOLS、$FOLDER" "$APP_OUT" || fail "start line: $(cat "$APP_OUT")"
editor_focus
import -window "$EDITOR_WIN" "$E2E_TMP/editor-empty.png"

# 1. A screenshot of the whole screen saved by `import` where GNOME saves: moved, pasted once.
NAME="Screenshot from $(stamp).png"
import -window root "$TOOLS/$NAME"
for ((i = 0; i < 1000; i++)); do grep -q '^paste formats=image/png' "$EDITOR_LOG" && break; sleep 0.01; done
pasted_at=$(date +%s.%N)
grep -q '^paste formats=image/png[^ ]* image=1920x1080$' "$EDITOR_LOG" || fail "editor: $(cat "$EDITOR_LOG" "$APP_OUT"; ls "$TOOLS" "$FOLDER")"
expect_line "$NAME → 贴进 "
[ -f "$FOLDER/$NAME" ] && [ ! -e "$TOOLS/$NAME" ] || fail "not moved into $FOLDER: $(ls "$FOLDER" "$TOOLS")"
# From the file's last write to the editor's paste line (polled every 10 ms).
written_at=$(date -r "$FOLDER/$NAME" +%s.%N)
LATENCY_MS=$(awk -v a="$written_at" -v b="$pasted_at" 'BEGIN { printf "%d", (b - a) * 1000 }')
wait_for "redrawn $EDITOR_WIN '$E2E_TMP/editor-empty.png'" 5 || fail "the editor does not show the paste"
snap pasted-editor
[ "$(pastes)" = 1 ] || fail "pasted $(pastes) times"

# 2. A Desktop screenshot whose name is taken arrives as "<name> 2.png" and is delivered once.
drop "$DESK" "Screenshot dup.png" '#33aa33'
expect_line "Screenshot dup 2.png → 贴进 "
[ -f "$FOLDER/Screenshot dup 2.png" ] || fail "no 'Screenshot dup 2.png': $(ls "$FOLDER")"
wait_for "[ \"\$(grep -c '^paste formats=image/png' '$EDITOR_LOG')\" = 2 ]" 5 || fail "second paste missing"

# 3. Never delivered: notes on the Desktop, a capture figure's name; then one that is, as a marker.
drop "$DESK" "notes.png"
drop "$TOOLS" "圈来讲 2026-12-13 10.00.00.png"
drop "$TOOLS" "marker.png" '#888800'
expect_line "marker.png → 贴进 "
# Files are taken in the order they arrive: the marker's paste comes after any of the others'.
wait_for "[ \$(pastes) -ge 3 ]" 5 || fail "the marker was not pasted: $(cat "$EDITOR_LOG")"
[ "$(pastes)" = 3 ] || fail "pasted $(pastes) times, expected 3: $(cat "$APP_OUT")"
grep -q 'notes.png\|圈来讲\|Screenshot present' "$APP_OUT" && fail "delivered what it must not: $(cat "$APP_OUT")"
[ -f "$DESK/notes.png" ] && [ -f "$DESK/Screenshot present.png" ] || fail "moved what is not a screenshot"

# 4. xterm in front: the quoted path of a file in the private terminal folder is typed.
# What is typed reaches the file as it comes (no line editing), so the whole path can be waited for.
TERM_OUT="$E2E_TMP/xterm.typed"
: >"$TERM_OUT"
open_window xterm xterm xterm -xrm 'XTerm*VT100.translations: #override Ctrl Shift <Key>V: insert-selection(CLIPBOARD)' \
    -e sh -c "stty -icanon; exec cat >'$TERM_OUT'"
XTERM_WIN=$OPEN_WIN
import -window "$XTERM_WIN" "$E2E_TMP/xterm-empty.png"
drop "$TOOLS" "Screenshot term.png"
expect_line "Screenshot term.png → 路径贴进 "
typed_path() { [[ $(cat "$TERM_OUT") =~ \'(/[^\']*/dovrin/terminal/[^\']*\.png)\'\ *$ ]]; }
wait_for typed_path 10 || fail "xterm got: $(cat "$TERM_OUT")"
typed_path
file "${BASH_REMATCH[1]}" | grep -q 'PNG image' || fail "not a PNG: ${BASH_REMATCH[1]}"
wait_for "redrawn $XTERM_WIN '$E2E_TMP/xterm-empty.png'" 5 || fail "xterm does not show the path"
snap xterm-path
stop_app

# 5. Signed out and online: the image waits on the clipboard, nothing is pasted.
mv "$XDG_DATA_HOME/Dovrin/license_token" "$E2E_TMP/token.kept"
before=$(pastes)
start_app
# Signed out, the app opens its sign-in window; the editor is brought back in front of it.
signin_shown() { [ "$("$BIN/a11y_press" --count vorntide 登录或注册 2>/dev/null || echo 0)" -ge 1 ]; }
wait_for signin_shown 20 || fail "no sign-in window at a signed-out start"
editor_focus
drop "$TOOLS" "Screenshot out.png"
# The line is written once the image is on the clipboard and the paste was decided against.
expect_line "Screenshot out.png → 剪贴板(没登录, 不自动贴)"
xclip -selection clipboard -t TARGETS -o | grep -qx 'image/png' || fail "no image on the clipboard"
[ "$(pastes)" = "$before" ] || fail "pasted while signed out"
stop_app
mv "$E2E_TMP/token.kept" "$XDG_DATA_HOME/Dovrin/license_token"

# 6. Masking on: only a masked copy reaches the clipboard, grey over the address.
prefs ',"privacyMaskOptIn":true'
convert -size 1200x240 xc:white -pointsize 40 -fill black \
    -annotate +40+140 'Synthetic contact: jonathan.richardson@example.test' "$E2E_TMP/address.png"
start_app
editor_focus
before=$(pastes)
cp "$E2E_TMP/address.png" "$E2E_TMP/Screenshot address.png" && mv "$E2E_TMP/Screenshot address.png" "$TOOLS/"
expect_line "Screenshot address.png → 贴进 " 120
# The paste as the editor got it, so that it is not counted against the next step on a slow machine.
wait_for "[ \$(pastes) -gt $before ]" 20 || fail "the masked copy was not pasted: $(cat "$EDITOR_LOG")"
xclip -selection clipboard -t image/png -o >"$E2E_TMP/masked.png"
grey=$(convert "$E2E_TMP/masked.png" -fill black +opaque '#8C8C8C' -fill white -opaque '#8C8C8C' -format '%[fx:int(mean*w*h)]' info:)
[ "$grey" -gt 2000 ] || fail "no #8C8C8C box on the clipboard's image ($grey pixels)"
cp "$E2E_TMP/masked.png" "$SHOTS/masked-clipboard.png"
stop_app

# 6b. The engine missing: the toast, the earlier text stays on the clipboard, nothing pasted.
printf 'earlier text' | xclip -selection clipboard
before=$(pastes)
mkdir -p "$E2E_TMP/no-tessdata"  # an empty models folder: the engine cannot start
start_app env TESSDATA_PREFIX="$E2E_TMP/no-tessdata"
editor_focus
cp "$E2E_TMP/address.png" "$E2E_TMP/Screenshot blind.png" && mv "$E2E_TMP/Screenshot blind.png" "$TOOLS/"
expect_line "没导出 Screenshot blind.png: 图片安全检查没做成" 60
snap masking-failed
[ "$(xclip -selection clipboard -o)" = "earlier text" ] || fail "the clipboard changed: $(xclip -selection clipboard -t TARGETS -o; cat "$APP_OUT")"
[ "$(pastes)" = "$before" ] || fail "pasted without a check"
grep -q 'Screenshot blind.png →' "$APP_OUT" && fail "delivered without a check: $(cat "$APP_OUT")"
stop_app
prefs ''

# 7. The sweep, eight days on (it runs before the start line). With "keepDays" 0 nothing moves.
# The library itself rather than the faketime wrapper, which would keep the app as its child.
FAKETIME_LIB=$(dpkg -L libfaketime | grep '/libfaketimeMT.so.1$')
EIGHT_DAYS_ON="LD_PRELOAD=$FAKETIME_LIB FAKETIME=+8d NO_FAKE_STAT=1 DONT_FAKE_MONOTONIC=1"
ours=$(ls "$FOLDER" | grep -v '^Screenshot dup.png$' | wc -l)
prefs ',"keepDays":0'
start_app env $EIGHT_DAYS_ON
[ ! -e "$XDG_DATA_HOME/Trash/files" ] || [ -z "$(ls -A "$XDG_DATA_HOME/Trash/files")" ] || fail "keepDays 0 trashed files"
stop_app
prefs ',"keepDays":7'
start_app env $EIGHT_DAYS_ON
wait_for "[ \"\$(ls '$XDG_DATA_HOME/Trash/files' 2>/dev/null | wc -l)\" = $ours ]" 10 \
    || fail "trash holds $(ls "$XDG_DATA_HOME/Trash/files" 2>/dev/null | wc -l) of $ours: $(ls "$FOLDER")"
for f in "$XDG_DATA_HOME/Trash/files"/*; do
    [ -f "$XDG_DATA_HOME/Trash/info/$(basename "$f").trashinfo" ] || fail "no .trashinfo for $f"
done
[ -f "$FOLDER/Screenshot dup.png" ] || fail "swept a file another program saved"
[ ! -e "$HOME/.local/share" ] && [ ! -e "$E2E_TMP/files" ] || fail "something landed outside the trash"
stop_app
echo "PASS screenshots (file written to the editor's paste: ${LATENCY_MS} ms)"
