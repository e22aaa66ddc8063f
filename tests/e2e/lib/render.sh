# Sourced by the render scenarios after desktop.sh: the program run headless, as a caller renders
# with it, and what they check of a picture (renders leave nothing in the scenario's TMPDIR). Needs
# tesseract.
#   sections NAME...  runs the functions NAME side by side, each with a folder of its own ($WORK) and
#                     its own home and runtime folder (a render that writes its settings file must not
#                     be seen by another, which would report the change on stderr); their lines are
#                     shown once all have ended, and one that failed fails the scenario. A render
#                     mostly waits for its views to settle, so three at once take little longer than one.
#   run ARGS...       runs the program with no display and no platform chosen; sets STATUS, OUT and ERR
#                     (its output also in $WORK/out and $WORK/err)
#   quiet WHAT        fails unless the last run ended 0 and printed nothing
#   size_of, width_of, signature, mean FILE   its "W x H", width, pixel hash and grey mean (0-255)
export OMP_THREAD_LIMIT=1
command -v tesseract >/dev/null || fail "tesseract is not installed (scripts/install-deps.sh)"
WORK=$E2E_TMP

sections() {
    local names=("$@") pids=() failed=() i
    for i in "${!names[@]}"; do
        (
            WORK="$E2E_TMP/${names[$i]}"
            export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run"
            mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
            "${names[$i]}"
        ) >"$E2E_TMP/${names[$i]}.log" 2>&1 &
        pids+=($!)
    done
    for i in "${!names[@]}"; do
        wait "${pids[$i]}" || failed+=("${names[$i]}")
        cat "$E2E_TMP/${names[$i]}.log"
    done
    [ ${#failed[@]} = 0 ] || fail "failed: ${failed[*]}"
}

run() {
    set +e
    env -u DISPLAY -u QT_QPA_PLATFORM "$BIN/vorntide" "$@" >"$WORK/out" 2>"$WORK/err"
    STATUS=$?
    set -e
    OUT=$(cat "$WORK/out")
    ERR=$(cat "$WORK/err")
}
quiet() { [ "$STATUS" = 0 ] && [ -z "$OUT$ERR" ] || fail "$1 ended with $STATUS, printed '$OUT$ERR'"; }
size_of() { identify -format '%w x %h' "$1"; }
width_of() { identify -format '%w' "$1"; }
signature() { identify -format '%#' "$1"; }
mean() { convert "$1" -colorspace Gray -format '%[fx:int(255*mean)]' info:; }
