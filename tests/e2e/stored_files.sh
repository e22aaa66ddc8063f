#!/usr/bin/env bash
# What the app leaves on the disk, seen from outside it. At start it removes the temporary files a
# killed write left beside its own files once they are a minute old, and nothing else: not a fresh
# one, not another program's look-alike, not one outside its folders, not through a link. A capture's
# figure, written unsynced to be pasted at once, is flushed to the disk (file and folder) before the
# history line that names it is written: the app runs under strace, which sees the order of the calls.
source "$(dirname "$0")/lib/capture_scene.sh"
capture_scene stored-files streaming-only

# Leftovers: an hour old unless named fresh-*.
tmpname() { printf '.%s.tmp' "$(cat /proc/sys/kernel/random/uuid | tr a-f A-F)"; }
history_dir="$XDG_DATA_HOME/Dovrin/history"
mkdir -p "$history_dir" "$DUZIVO_SHOTS_DIR" "$XDG_CONFIG_HOME/Dovrin" "$E2E_TMP/elsewhere"
declare -A planted  # path -> "gone" or "kept"
plant() {
    local path=$1 want=$2 age=${3:-old}
    printf 'partial' >"$path"
    [ "$age" = old ] && touch -d '-1 hour' "$path"
    planted[$path]=$want
}
plant "$history_dir/$(tmpname)" gone
plant "$DUZIVO_SHOTS_DIR/$(tmpname)" gone
plant "$XDG_CONFIG_HOME/Dovrin/$(tmpname)" gone
plant "$history_dir/$(tmpname)" kept fresh
lower=$(tmpname | tr A-F a-f)
plant "$history_dir/$lower" kept
plant "$DUZIVO_SHOTS_DIR/history.jsonl.Ab12Cd" kept
plant "$HOME/$(tmpname)" kept  # not a folder of ours
target="$E2E_TMP/elsewhere/$(tmpname)"
plant "$target" kept
ln -s "$target" "$history_dir/$(tmpname)"

cleared() { grep -q '清掉 3 个中断写入留下的临时文件' "$LOG"; }
trace="$E2E_TMP/strace"
start_app strace -f -qq -y -T --seccomp-bpf -e trace=fsync,write -o "$trace"
# The app itself, not strace, is the one the accessibility bus and the capture know.
APP_PID=$(e2e_own_pids "$BIN/vorntide")
[ -n "$APP_PID" ] || fail "the app under strace was not found"
wait_for cleared 10 || fail "the start did not clear the three leftovers: $(tail -3 "$LOG")"
for path in "${!planted[@]}"; do
    if [ "${planted[$path]}" = gone ]; then
        [ ! -e "$path" ] || fail "the leftover $path is still there"
    else
        [ -e "$path" ] || fail "$path was removed though it is not an old leftover of the app's"
    fi
done
[ "$(find "$history_dir" -maxdepth 1 -type l | wc -l)" = 1 ] || fail "the link named like a leftover was removed"

focus_window "$EDITOR_WIN" "the editor"
xdotool type --delay 20 "SAVE BUTTON"
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
hold_capture $((X + 1)) $((Y - 16)) 220 36 3
wait_for "[ -s '$HISTORY' ]" 30 || fail "no history line: $(tail -3 "$LOG")"
wait_for "grep -q 'history.jsonl>' '$trace'" 10 || fail "strace did not see the history line written"
figure=$(tail -1 "$HISTORY" | python3 -c 'import json,sys; print(json.load(sys.stdin)["image"])') || fail "the line names no figure"
[ -f "$DUZIVO_SHOTS_DIR/$figure" ] || fail "the named figure $figure is missing"

# strace writes non-ASCII bytes of a path escaped: compare the line numbers of the calls.
first() { grep -n "$1" "$trace" | head -1 | cut -d: -f1 || true; }
figure_sync=$(first "fsync([0-9]*<$DUZIVO_SHOTS_DIR/.*\.png>")
folder_sync=$(first "fsync([0-9]*<$DUZIVO_SHOTS_DIR>")
line_write=$(first "write([0-9]*<$history_dir/history.jsonl>")
echo "figure flushed at trace line ${figure_sync:-never}, its folder at ${folder_sync:-never}, the history line written at $line_write"
# What the two flushes cost the capture's last step (strace -T: seconds in the call).
grep -E "fsync\([0-9]*<$DUZIVO_SHOTS_DIR(/.*\.png)?>\)" "$trace" | sed -n 's/.*<\([0-9.]*\)>$/flush took \1 s/p' | head -2 || true
[ -n "$figure_sync" ] || fail "the figure was never flushed"
[ -n "$folder_sync" ] || fail "the figure's folder was never flushed"
[ "$figure_sync" -lt "$line_write" ] || fail "the history line was written before the figure was flushed"
[ "$folder_sync" -lt "$line_write" ] || fail "the history line was written before the figure's folder was flushed"
echo "PASS stored_files"
