# Sourced by scenarios after capture_scene.sh: mousepad (a GTK editor; it waits on the accessibility
# registry for every key) as the paste target, and what reached it, read at the target: the file it
# saves when told to.
#   mousepad_open          opens the empty document $DOC and waits until its text view has the focus
#                          as the accessibility bus tells it; sets TARGET_PID and TARGET_WIN
#   saved_with TEXT        whether mousepad, told to save now, has written TEXT to its file
#   arrivals LINE          how often the file holds each line of the text the history line LINE meant
#                          to paste: "N N | line / line"
#   exactly_once NAME LINE waits until the text of history line LINE is in the file and mousepad has
#                          worked through everything sent before a marker typed after it, then fails
#                          unless the figure's label and the text arrived once each
mousepad_open() {
    DOC="$E2E_TMP/notes.txt"
    : >"$DOC"
    open_window mousepad mousepad mousepad "$DOC"
    TARGET_PID=$OPEN_PID TARGET_WIN=$OPEN_WIN
}
mousepad_focused() {
    focus_window "$TARGET_WIN" mousepad
    wait_for "\"\$BIN/atspi_ui\" $TARGET_PID focused | grep -q '^text\$'" 10 || fail "mousepad's text view did not take the focus"
}
saved_with() { xdotool key --clearmodifiers ctrl+s && grep -qF -- "$1" "$DOC"; }
arrivals() {
    python3 - "$DOC" "$1" <<'PY'
import json, sys
doc = open(sys.argv[1], encoding="utf-8").read()
lines = [l for l in json.loads(sys.argv[2])["pasted"].split("\n") if l]
print(" ".join(str(doc.count(l)) for l in lines), "|", " / ".join(lines))
PY
}
exactly_once() {
    local name=$1 line=$2 pasted counts
    pasted=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["pasted"].strip().split("\n")[-1])' "$line")
    [ -n "$pasted" ] || fail "$name: nothing was meant to be pasted: $line"
    wait_for "saved_with '$pasted'" 20 || fail "$name: the text never reached mousepad: $(tail -3 "$LOG")"
    # Mousepad has worked through what the app sent once a marker typed after it is in its file too;
    # then nothing more may come.
    xdotool type --delay 20 " <$name-end>"
    wait_for "saved_with '<$name-end>'" 10 || fail "$name: mousepad did not save the marker"
    sleep 1
    xdotool type --delay 20 " <$name-checked>"
    wait_for "saved_with '<$name-checked>'" 10 || fail "$name: mousepad did not save the second marker"
    import -window "$TARGET_WIN" "$SHOTS/$name-target.png"
    counts=$(arrivals "$line")
    echo "$name: arrivals $counts"
    # The label's line and each of the text's (the recogniser may break the words into several).
    [[ "${counts%% |*}" =~ ^1( 1)+$ ]] || fail "$name: the label and the text did not arrive exactly once: $counts"
}
