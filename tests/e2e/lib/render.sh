# Sourced by the render scenarios after desktop.sh: the program run headless, as a caller renders
# with it, and what they check of a picture (renders leave nothing in the scenario's TMPDIR). Needs
# tesseract.
#   run ARGS...       runs the program with no display and no platform chosen; sets STATUS, OUT and ERR
#   quiet WHAT        fails unless the last run ended 0 and printed nothing
#   size_of, width_of, signature, mean FILE   its "W x H", width, pixel hash and grey mean (0-255)
export OMP_THREAD_LIMIT=1
command -v tesseract >/dev/null || fail "tesseract is not installed (scripts/install-deps.sh)"

run() {
    set +e
    env -u DISPLAY -u QT_QPA_PLATFORM "$BIN/vorntide" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
    STATUS=$?
    set -e
    OUT=$(cat "$E2E_TMP/out")
    ERR=$(cat "$E2E_TMP/err")
}
quiet() { [ "$STATUS" = 0 ] && [ -z "$OUT$ERR" ] || fail "$1 ended with $STATUS, printed '$OUT$ERR'"; }
size_of() { identify -format '%w x %h' "$1"; }
width_of() { identify -format '%w' "$1"; }
signature() { identify -format '%#' "$1"; }
mean() { convert "$1" -colorspace Gray -format '%[fx:int(255*mean)]' info:; }
