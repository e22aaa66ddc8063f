#!/usr/bin/env bash
# The masking check modes from the command line: --redact-test on a rendered contact line (and on its
# own output, a missing file, a file that is no image, with recognition models missing or damaged, and
# without the recognition module), then --isolated-privacy-preparation-check in an empty isolated home,
# a used one, without the Chinese model or with a damaged one, and without the module.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/models.sh"
DATA=${VORNTIDE_DATA_DIR:-$BIN/../share/vorntide}
TMP=$E2E_TMP
HOMES=()
trap 'rm -rf "${HOMES[@]:-}"; e2e_cleanup' EXIT
export OMP_THREAD_LIMIT=1

# A 1200 x 240 line with a synthetic address.
IN="$TMP/contact.png" OUT="$TMP/masked.png"
convert -size 1200x240 xc:white -font "$DATA/fonts/Geist-Regular.ttf" -pointsize 42 -fill black \
    -annotate +24+140 'Synthetic contact: ada.lovelace@example.test' "$IN"
before=$(sha256sum <"$IN")
line=$("$BIN/vorntide" --redact-test "$IN" "$OUT")
echo "$line"
[[ "$line" =~ ^遮住\ ([0-9]+)\ 处,\ 用时\ [0-9]+ms$ ]] || fail "unexpected line: $line"
[ "${BASH_REMATCH[1]}" -ge 1 ] || fail "nothing masked"
[ "$(identify -format '%wx%h' "$OUT")" = 1200x240 ] || fail "the output is not 1200 x 240"
[ "$(sha256sum <"$IN")" = "$before" ] || fail "the input changed"
# The address (from x = 400 on) is grey; the label before it is not.
grey() { convert "$OUT" -alpha off -crop "$1" +repage -fill black +opaque '#8C8C8C' -fill white -opaque '#8C8C8C' -format '%[fx:mean]' info:; }
awk "BEGIN{exit !($(grey 500x20+450+110) > 0.9)}" || fail "the address is not covered: $(grey 500x20+450+110)"
awk "BEGIN{exit !($(grey 300x20+24+110) < 0.05)}" || fail "the label is covered too"

# Its own output: the nothing-to-mask line, no file written, status 0.
line=$("$BIN/vorntide" --redact-test "$OUT" "$TMP/again.png")
[[ "$line" =~ ^没有要遮的\(或读不出图\),\ 用时\ [0-9]+ms$ ]] || fail "unexpected line for its own output: $line"
[ ! -e "$TMP/again.png" ] || fail "a file was written for its own output"

# A missing file (a mistyped path must not pass as clean), a file that is no image, and models that are
# missing or damaged: a failure on stderr that says why, status 1, nothing written. A damaged model would abort the program if it were loaded.
echo "not a picture" >"$TMP/text.png"
while read -r eng chi want; do
    case $eng in
        -) src="$TMP/text.png" prefix=$MODELS ;;
        none) src="$TMP/missing.png" prefix=$MODELS ;;
        *) src=$IN prefix=$(models "$eng" "$chi") ;;
    esac
    status=0
    TESSDATA_PREFIX="$prefix" "$BIN/vorntide" --redact-test "$src" "$TMP/again.png" >"$TMP/out" 2>"$TMP/err" || status=$?
    [ "$status" = 1 ] || fail "eng $eng, chi_sim $chi: status $status"
    [ ! -s "$TMP/out" ] && [ ! -e "$TMP/again.png" ] || fail "eng $eng, chi_sim $chi: output written"
    grep -q -- "$want" "$TMP/err" || fail "eng $eng, chi_sim $chi: $(cat "$TMP/err")"
done <<'CASES'
none - no such file
- - not an image
drop drop recognition model chi_sim, eng cannot be loaded
keep drop recognition model chi_sim cannot be loaded
keep cut recognition model chi_sim cannot be loaded
drop keep recognition model eng cannot be loaded
cut keep recognition model eng cannot be loaded
keep header recognition model chi_sim cannot be loaded
keep charset recognition model chi_sim cannot be loaded
header keep recognition model eng cannot be loaded
charset keep recognition model eng cannot be loaded
CASES

# The program without its recognition module beside it (a copy of bin/ that lacks it): the same
# failure, naming the module, nothing written.
BARE="$TMP/bare"
mkdir -p "$BARE/bin"
ln -s "$(cd "$DATA/.." && pwd)" "$BARE/share"
for f in vorntide vorntide-model-probe; do ln "$BIN/$f" "$BARE/bin/$f" 2>/dev/null || cp "$BIN/$f" "$BARE/bin/$f"; done
NO_MODULE="recognition module $BARE/bin/libvorntide-recognition.so cannot be loaded"
status=0
"$BARE/bin/vorntide" --redact-test "$IN" "$TMP/again.png" >"$TMP/out" 2>"$TMP/err" || status=$?
[ "$status" = 1 ] || fail "without the module: status $status"
[ ! -s "$TMP/out" ] && [ ! -e "$TMP/again.png" ] || fail "without the module: output written"
grep -qF -- "$NO_MODULE" "$TMP/err" || fail "without the module: $(cat "$TMP/err")"

# The warm-up from first use to switching off, in an isolated home (the mode wants it right in /tmp).
# Sets H (not in a subshell, or the clean-up would not know it).
home() { H=$(mktemp -d /tmp/vorn-privacy-check-XXXXXX); HOMES+=("$H"); }
home
line=$(CFFIXED_USER_HOME="$H" "$BIN/vorntide" --isolated-privacy-preparation-check) || fail "the check exited $?: $line"
echo "$line"
grep -q '^{"account":"none","cancelled_check_did_not_reenable":true,"completed_checks":2,"disabled_checks":0,"initial_seconds":[0-9.e+-]*,"input":"generated synthetic 5K email grid only","network":"none","passed":true,"subsequent_scan_seconds":[0-9.e+-]*}$' <<<"$line" \
    || fail "unexpected result line"
grep -q '"privacyMaskOptIn": false' "$H/.config/Dovrin/prefs.json" || fail "masking was left on in the isolated home"

home
touch "$H/used"
status=0
CFFIXED_USER_HOME="$H" "$BIN/vorntide" --isolated-privacy-preparation-check >"$TMP/out" || status=$?
[ "$status" = 2 ] && [ ! -s "$TMP/out" ] || fail "a used home gave status $status"

for how in drop header; do
    home
    status=0
    CFFIXED_USER_HOME="$H" TESSDATA_PREFIX="$(models keep $how)" "$BIN/vorntide" --isolated-privacy-preparation-check \
        >"$TMP/out" 2>"$TMP/err" || status=$?
    [ "$status" = 5 ] && [ ! -s "$TMP/out" ] || fail "chi_sim $how: the check gave status $status"
    grep -q "recognition model chi_sim cannot be loaded" "$TMP/err" || fail "chi_sim $how: the check did not say which model: $(cat "$TMP/err")"
done
home
status=0
CFFIXED_USER_HOME="$H" "$BARE/bin/vorntide" --isolated-privacy-preparation-check >"$TMP/out" 2>"$TMP/err" || status=$?
[ "$status" = 5 ] && [ ! -s "$TMP/out" ] || fail "without the module: the check gave status $status"
grep -qF -- "$NO_MODULE" "$TMP/err" || fail "without the module: the check did not name it: $(cat "$TMP/err")"
echo "PASS masking_modes"
