#!/usr/bin/env bash
# Captures held on left Alt into terminals with their default settings: a stock xterm and
# rxvt-unicode (Shift+Insert) and lxterminal (Ctrl+Shift+V) each receive the quoted path of the
# figure's PNG file and the text on one line, and nothing else reaches the shell.
source "$(dirname "$0")/lib/capture_scene.sh"
for t in urxvt lxterminal; do
    command -v $t >/dev/null || fail "$t is not installed (scripts/install-deps.sh)"
done
desktop_start --tray
app_home
cloud_start
cloud_sign_in
speech_wav "make this blue"
app_prefs
start_app

# Each terminal runs a shell that writes the first line it reads to a file.
READ_LINE="$E2E_TMP/read_line.sh"
printf '%s\n' 'IFS= read -r line; printf "%s\n" "$line" >"$1"' >"$READ_LINE"

capture_into() {
    local name=$1 class=$2 out="$E2E_TMP/$1.line" delivered
    shift 2
    open_window "$name" "$class" "$@" "$out"
    delivered=$(lines_with 松手到出图 "$LOG")
    eval "$(xdotool getwindowgeometry --shell "$OPEN_WIN")"
    hold_capture $((X + 20)) $((Y + 20)) 120 40 2
    wait_for "[ \$(lines_with 松手到出图 '$LOG') -gt $delivered ]" 20 \
        || fail "$name: the capture did not deliver: $(tail -5 "$LOG")"
    shot "terminal-$name"
    xdotool key Return
    wait_for "[ -s '$out' ]" 5 || fail "$name: line not written"
    line=$(cat "$out")
    [[ $line =~ ^\'(/[^\']*/dovrin/terminal/dovrin-[0-9]{8}-[0-9]{6}-[0-9]{3}\.png)\'\ [^[:cntrl:]]*图[0-9]+[^[:cntrl:]]*$ ]] \
        || fail "$name got: $(printf '%q' "$line")"
    file "${BASH_REMATCH[1]}" | grep -q 'PNG image' || fail "$name: not a PNG: ${BASH_REMATCH[1]}"
    close_window "$OPEN_WIN"
}
capture_into xterm xterm xterm -u8 -e sh "$READ_LINE"
capture_into urxvt urxvt urxvt -e sh "$READ_LINE"
lx() { lxterminal --no-remote -e "sh $READ_LINE $1"; }
capture_into lxterminal lxterminal lx
echo "terminal capture scenarios passed"
