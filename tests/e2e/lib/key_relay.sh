# Sourced by scenarios that tap a modifier into a Qt program while the app runs (after desktop.sh).
# The app listens on the accessibility bus for focus changes, and while anyone listens there a Qt
# program holds back each key it gets until the bus's registry has seen it, then sends it on to its
# widgets. A release handled before the held press is sent on reaches a menu bar twice: it opens the
# menu on the first and shuts it on the second. A person's tap outlasts that round trip; one of a few
# milliseconds from xdotool does not on a busy machine.
#   relayed_tap KEYSYM NUMBER   taps the key (its X name and number, e.g. Alt_L 65513) into the Qt
#                               program with the keyboard: down, and up once that program has had
#                               the registry's answer for the press and sent the press on. Sets
#                               TAP_MS, how long the key was down.
relayed_tap() {
    local code
    # awk reads to the end: xmodmap cut off mid-list would fail the pipe.
    code=$(xmodmap -pke | awk -v sym="$1" '$4 == sym && !code { code = $2 } END { print code }')
    [ -n "$code" ] || fail "no key gives $1"
    TAP_MS=$("$BIN/relayed_tap" "$code" "$2") || fail "the tap of $1 was not relayed (${TAP_MS:-no} ms)"
}
