#!/usr/bin/env bash
# Delivery on a real desktop: the synthetic paste checks against a recording editor and xterm, the
# user's Ctrl+V re-paste through the paste tap, one Ctrl+Z undoing a whole paste, and the learning
# of a corrected word. Runs inside its own session bus, where the accessibility bus starts on demand.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/editor.sh"
trap 'echo "FAIL: delivery.sh line $LINENO: $BASH_COMMAND" >&2' ERR
desktop_start
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

shot() { import -window root "$SHOTS/$1.png"; }

stop_editor() { close_window "$EDITOR_WIN"; }

# A fixture folder holding only synthetic.png.
fixture() {
    PASTE_DIR=$(mktemp -d "$TMPDIR/vorn-paste.XXXXXX")
    convert -size 120x80 xc:'#3060d0' -fill white -draw 'circle 60,40 60,10' "$PASTE_DIR/synthetic.png"
}

# Starts a check mode; its output goes to $CHECK_OUT.
start_check() {
    CHECK_OUT="$E2E_TMP/check-$2.out"
    DUZIVO_PASTE_TEST_DIR=$PASTE_DIR "$BIN/vorntide" "$1" >"$CHECK_OUT" 2>"$E2E_TMP/check-$2.err" &
    CHECK_PID=$!
    E2E_PIDS+=($CHECK_PID)
    wait_for "grep -q 'READY: synthetic paste flow' '$CHECK_OUT'" 15 || fail "$2: not ready: $(cat "$CHECK_OUT")"
}

stop_check() { kill "$CHECK_PID" 2>/dev/null || true; wait "$CHECK_PID" 2>/dev/null || true; rm -rf "$PASTE_DIR"; }

expect_out() { wait_for "grep -qF '$1' '$CHECK_OUT'" "${2:-10}" || fail "expected '$1' in: $(cat "$CHECK_OUT")"; }
expect_editor() { wait_for "grep -qE '$1' '$EDITOR_LOG'" "${2:-10}" || fail "editor lacks /$1/: $(cat "$EDITOR_LOG")"; }

# 1. Paste flow: the user's Ctrl+V re-pastes the held image and text, one Ctrl+Z undoes both,
#    and the trigger re-pastes through the fallback.
editor_open flow
fixture
start_check --synthetic-paste-flow-check flow
xdotool key --clearmodifiers ctrl+v
expect_out "TEST: paste key reached session tap"
# The tap took the key: two pastes of our own (image, then text), never the held item in one.
expect_editor '^paste formats=image/png[^ ]* image=120x80$'
expect_editor '^paste formats=text/plain[^ ]* text=SYNTHETIC TEST 123$'
expect_editor '^content: \[image\]SYNTHETIC TEST 123$'
grep -q ' image=[0-9x]* text=' "$EDITOR_LOG" && fail "the user's Ctrl+V reached the editor"
shot flow-repaste
xdotool key --clearmodifiers ctrl+z
wait_for "tail -1 '$EDITOR_LOG' | grep -qx 'content: '" 5 || fail "one Ctrl+Z did not undo image and text: $(tail -3 "$EDITOR_LOG")"
tail -2 "$EDITOR_LOG" | head -1 | grep -qx 'content: \[image\]' || fail "undo order: $(tail -3 "$EDITOR_LOG")"
expect_out "Ctrl+Z 一组撤: 补按 1 次"
touch "$PASTE_DIR/trigger"
expect_out "TEST: fallback invoked"
expect_editor '^content: \[image\]SYNTHETIC TEST 123$'
shot flow-fallback
stop_check
stop_editor

# 1b. Something else copied after the bundle was held: the fallback declines.
fixture
start_check --synthetic-paste-flow-check copied
"$BIN/paste_target" --copy "copied elsewhere"
touch "$PASTE_DIR/trigger"
expect_out "FAIL: fallback unavailable"
stop_check

# 2. Delivery into the focused editor.
editor_open delivery
fixture
start_check --synthetic-delivery-check delivery
touch "$PASTE_DIR/trigger"
expect_out "TEST: image_sent=true text_sent=true"
expect_editor '^paste formats=image/png[^ ]* image=120x80$'
expect_editor '^content: \[image\]SYNTHETIC TEST 123$'
shot delivery-editor
stop_check

# 3. Shift held: nothing is pasted, the clipboard holds image and text as one item.
fixture
start_check --synthetic-delivery-check held
xdotool keydown shift
touch "$PASTE_DIR/trigger"
expect_out "TEST: image_sent=false text_sent=false" 8
xdotool keyup shift
grep -q "没贴图: 修饰键" "$CHECK_OUT" || fail "the held modifier was not logged: $(cat "$CHECK_OUT")"
"$BIN/paste_target" --clipboard | grep -q 'image/png.*text/plain\|text/plain.*image/png' \
    || fail "clipboard lacks image and text: $("$BIN/paste_target" --clipboard)"
stop_check
stop_editor

# 4. Terminals with their default settings get the quoted path of a PNG file in the private folder,
#    then the text, on one line: a stock xterm and rxvt-unicode through Shift+Insert, lxterminal
#    through Ctrl+Shift+V.
READ_LINE="$E2E_TMP/read_line.sh"
printf '%s\n' 'IFS= read -r line; printf "%s\n" "$line" >"$1"' >"$READ_LINE"
terminal_case() {
    local name=$1 class=$2 out="$E2E_TMP/$1.line"
    shift 2
    open_window "$name" "$class" "$@" "$out"
    fixture
    start_check --synthetic-delivery-check "$name"
    touch "$PASTE_DIR/trigger"
    expect_out "TEST: image_sent=true text_sent=true"
    shot "delivery-$name"
    xdotool key Return
    wait_for "[ -s '$out' ]" 5 || fail "$name: line not written"
    line=$(cat "$out")
    [[ $line =~ ^\'(/[^\']*/dovrin/terminal/dovrin-[0-9]{8}-[0-9]{6}-[0-9]{3}\.png)\'\ SYNTHETIC\ TEST\ 123$ ]] \
        || fail "$name got: $line"
    file "${BASH_REMATCH[1]}" | grep -q 'PNG image' || fail "$name: not a PNG: ${BASH_REMATCH[1]}"
    stop_check
    close_window "$OPEN_WIN"
}
terminal_case xterm xterm xterm -u8 -e sh "$READ_LINE"
command -v urxvt >/dev/null || fail "rxvt-unicode is not installed (scripts/install-deps.sh)"
terminal_case urxvt urxvt urxvt -e sh "$READ_LINE"
command -v lxterminal >/dev/null || fail "lxterminal is not installed (scripts/install-deps.sh)"
lx() { lxterminal --no-remote -e "sh $READ_LINE $1"; }
terminal_case lxterminal lxterminal lx

# 5. Learning from an edit, in process against the editor.
editor_open learn
live_tests test_delivery 'DeliveryLive.*' 1 VORNTIDE_LIVE_DELIVERY=1 QT_QPA_PLATFORM=xcb
stop_editor

# 6. No display: no tap, status 3.
fixture
status=0
out=$(env -u DISPLAY DUZIVO_PASTE_TEST_DIR="$PASTE_DIR" "$BIN/vorntide" --synthetic-delivery-check 2>/dev/null) || status=$?
rm -rf "$PASTE_DIR"
[ "$status" = 3 ] && [ "$out" = "FAIL: paste event tap unavailable" ] || fail "without a display: status $status, '$out'"
echo "delivery scenarios passed"
