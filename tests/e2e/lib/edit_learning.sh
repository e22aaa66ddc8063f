# Sourced by the edit-learning scenarios after capture_scene.sh: the user says "bottom" where they
# mean "button", corrects the word in the box and sends, twice; the third capture then arrives with
# the fix. A sentence added after a paste and a whole rewrite teach nothing; the vocabulary page lists
# the pair with its count. Every capture goes into the box the last one left empty: its figure is
# numbered 1 and its text starts without line breaks.
# A scenario defines, then calls learning_run:
#   target_open     starts the target with its box focused; sets TARGET_WIN and TARGET_PID
#   target_text     prints what the box holds, as the target itself tells (never our own reader)
#   target_send     sends what the box holds, which empties it
# and sets BOX_IMAGES=1 where the figure goes into the box's text.
# Helpers for the targets:
#   browser_open NAME CLASS URL COMMAND...   a browser showing the chat page (tests/e2e/pages/chat.html)
#   page_text       the box of the chat page, from the browser's title
#   editor_start NAME CLASS COMMAND...       an editor with an empty document
#   editor_text     the text of its focused text area, read as an assistive technology reads it

PAGES="$(cd "$(dirname "${BASH_SOURCE[0]}")/../pages" && pwd)"
WRONG=bottom RIGHT=button
ADDED=" Also make it round."
REWRITE="Make the whole page dark instead."

learning_scene() {
    desktop_start --tray
    app_home
    cloud_start normal
    cloud_sign_in
    # The recogniser writes what it hears: "bottom", where the user means "button". The words come
    # after 2 s of silence, once the box is drawn: they all describe it, whatever the machine's load.
    export VORNTIDE_AUDIO_WAV="$E2E_TMP/speech.wav"
    flite -voice rms -t "the $WRONG should be green" -o "$E2E_TMP/said.wav" || fail "flite failed"
    sox "$E2E_TMP/said.wav" -r 24000 -c 1 -b 16 -e signed-integer "$VORNTIDE_AUDIO_WAV" pad 2 0.5 || fail "sox failed"
    app_prefs
    # As at login: the app runs before the programs the user opens, which find the desktop's
    # accessibility switched on.
    start_app
    target_open
    focus_window "$TARGET_WIN" "the target"
}

# The app's edit watch says in its log what it read of the box and when it stopped watching: the
# scenario waits for it as a person pauses before sending, never for a fixed time.
edits_read() { lines_with "看修改: 读到改动, $1 字" "$LOG"; }
watches_ended() { lines_with "看修改结束: " "$LOG"; }
# Runs the edit command given, then waits until the box holds $1 and the app has read it so. The app
# reads a figure pasted into the box ($BOX_IMAGES: 1 where it stays in the box's text) as one character.
edit_to() {
    local want=$1 count read
    shift
    count=$(($(chars "$want") + ${BOX_IMAGES:-0}))
    read=$(edits_read $count)
    "$@"
    box_holds "$want" "the edit"
    wait_for "[ \$(edits_read $count) -gt $read ]" 10 || fail "the app did not read the edited box: $(tail -3 "$LOG")"
}
chars() { python3 -c 'import sys; print(len(sys.argv[1]))' "$1"; }

browser_open() {
    local name=$1 class=$2 url=$3
    shift 3
    "$@" "$url" >"$E2E_TMP/$name.log" 2>&1 &
    TARGET_PID=$!
    E2E_PIDS+=($TARGET_PID)
    wait_for "xdotool search --onlyvisible --class '^$class\$' getwindowname %@ | grep -q '^chat sent='" 90 \
        || fail "$name did not show the page: $(tail -5 "$E2E_TMP/$name.log")"
    TARGET_WIN=$(xdotool search --onlyvisible --class "^$class\$" | tail -1)
}
# The page's title carries the box's text, URI-encoded.
page_text() {
    xdotool getwindowname "$TARGET_WIN" | sed -n 's/^chat sent=[0-9]* images=[0-9]* box=\([^ ]*\).*/\1/p' \
        | python3 -c 'import sys, urllib.parse; sys.stdout.write(urllib.parse.unquote(sys.stdin.read().strip()))'
}
page_send() { xdotool key --clearmodifiers Return; }

editor_start() {
    local name=$1 class=$2
    shift 2
    open_window "$name" "$class" "$@"
    TARGET_WIN=$OPEN_WIN TARGET_PID=$OPEN_PID
}
# What the editor's focused text area holds, as it tells the accessibility bus.
editor_text() { "$BIN/atspi_ui" "$TARGET_PID" text; }
editor_clear() { xdotool key --clearmodifiers ctrl+a Delete; }

records() { [ -f "$HISTORY" ] && wc -l <"$HISTORY" || echo 0; }
learned() { lines_with "从修改里学: $WRONG → $RIGHT" "$LOG"; }
last_pasted() { tail -1 "$HISTORY" | python3 -c 'import json, sys; sys.stdout.write(json.loads(sys.stdin.read())["pasted"])'; }
# Waits until the box holds exactly $1.
box_holds() {
    WANTED=$1
    wait_for '[ "$(target_text)" = "$WANTED" ]' 15 || {
        shot "failed"
        fail "$2: the box holds '$(target_text)', not '$1' ($(tail -3 "$LOG"))"
    }
}
# $PASTED with its last "bottom" made "button".
corrected() { python3 -c 'import sys; t, w, r = sys.argv[1:]; i = t.rindex(w); print(t[:i] + r + t[i + len(w):], end="")' "$PASTED" "$WRONG" "$RIGHT"; }
# Characters of $1 after its last $2.
after_last() { python3 -c 'import sys; t, w = sys.argv[1], sys.argv[2]; print(len(t) - t.rindex(w) - len(w))' "$1" "$2"; }

# One capture into the emptied box; sets PASTED, the text as the box shows it.
learn_capture() {
    local n=$1 before
    before=$(records)
    focus_window "$TARGET_WIN" "the target"
    eval "$(xdotool getwindowgeometry --shell "$TARGET_WIN")"
    hold_capture $((X + 60)) $((Y + 60)) 220 36 4
    wait_for "[ \$(records) -gt $before ]" 130 || fail "capture $n: no record: $(tail -5 "$LOG")"
    PASTED=$(last_pasted)
    [[ $PASTED == 图1$'\n'* ]] || fail "capture $n: not figure 1 at the start of an emptied box: '$PASTED' ($(tail -2 "$LOG"))"
    box_holds "$PASTED" "capture $n"
    shot "capture-$n"
}

# The word fixed from the keyboard: to the end, back over what follows it, selected and typed over.
correct_word() {
    xdotool key --clearmodifiers ctrl+End
    xdotool key --repeat "$(after_last "$PASTED" "$WRONG")" --delay 20 Left
    xdotool key --repeat ${#WRONG} --delay 20 shift+Left
    xdotool type --delay 30 "$RIGHT"
}
append_sentence() {
    xdotool key --clearmodifiers ctrl+End
    xdotool type --delay 30 "$ADDED"
}
rewrite() {
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$REWRITE"
}

# Sends the box and waits until the app has seen it emptied, which ends its watch.
send() {
    local ended
    ended=$(watches_ended)
    target_send
    box_holds "" "sending"
    wait_for "[ \$(watches_ended) -gt $ended ]" 10 || fail "the app's watch did not end: $(tail -3 "$LOG")"
}

learning_run() {
    local n ended
    learning_scene

    # Twice: "bottom" pasted, corrected to "button", sent; each is learned once.
    for n in 1 2; do
        learn_capture $n
        grep -q "$WRONG" <<<"$PASTED" || fail "capture $n: the speech did not give '$WRONG': $PASTED"
        edit_to "$(corrected)" correct_word
        shot "corrected-$n"
        send
        wait_for "[ \$(learned) -ge $n ]" 10 || fail "capture $n: the correction was not learned: $(tail -3 "$LOG")"
    done

    # The third arrives corrected; a sentence added after it teaches nothing.
    learn_capture 3
    grep -q "$RIGHT" <<<"$PASTED" && ! grep -q "$WRONG" <<<"$PASTED" || fail "capture 3 is not corrected: $PASTED"
    edit_to "$PASTED$ADDED" append_sentence
    send

    # A whole rewrite teaches nothing either: the watch stops once the box no longer resembles the paste.
    learn_capture 4
    ended=$(watches_ended)
    rewrite
    box_holds "$REWRITE" "the rewrite"
    wait_for "[ \$(watches_ended) -gt $ended ]" 10 || fail "the app's watch did not end on the rewrite: $(tail -3 "$LOG")"
    target_send
    box_holds "" "sending"

    # The vocabulary page lists the one pair, learned from two edits.
    "$BIN/vorntide" >/dev/null 2>&1 || fail "the second launch failed"
    wait_for '[ -n "$(main_window)" ]' 15 || fail "no main window after the second launch"
    press 词本 'check box'
    wait_shows "$WRONG 改成 $RIGHT，改过 2 次，已学会"
    shot vocabulary
    [ "$(names | grep -c '改成')" = 1 ] || fail "other pairs listed: $(names | grep '改成')"
    [ "$(learned)" = 2 ] || fail "learned $(learned) times: $(grep 从修改里学 "$LOG")"
    python3 - "$XDG_DATA_HOME/Dovrin/corrections.json" "$WRONG" "$RIGHT" <<'EOF' || fail "corrections.json: $(cat "$XDG_DATA_HOME/Dovrin/corrections.json")"
import json, sys
items = json.load(open(sys.argv[1]))
assert [(i["wrong"], i["right"], i["count"]) for i in items] == [(sys.argv[2], sys.argv[3], 2)], items
EOF
    echo "edit learning passed"
}
