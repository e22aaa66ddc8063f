#!/usr/bin/env bash
# The help window, first-run window and first-run mock-up renders as a caller sees them: no display,
# silent, exact sizes, always dark where they must be, their headlines readable, and an unwritable
# output reported with status 1.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/render.sh"
export DUZIVO_LANG=zh-Hans

# One line of text cut out of a render, light on dark turned dark on light, read as one line.
read_line() { # file geometry [invert]
    convert "$1" -crop "$2" +repage -colorspace Gray ${3:+-negate} "$WORK/line.png"
    OMP_THREAD_LIMIT=1 tesseract "$WORK/line.png" - -l chi_sim --psm 7 2>/dev/null | tr -d ' \n'
}
F="$E2E_TMP/flow"
mkdir -p "$F"

# ---- help and the first-run window
help_and_onboarding() {
    run --snapshot-help "$E2E_TMP/help.png" && quiet --snapshot-help
    [ "$(size_of "$E2E_TMP/help.png")" = "1240 x 1400" ] || fail "help is $(size_of "$E2E_TMP/help.png")"
    convert "$E2E_TMP/help.png" -crop 1240x500+0+900 +repage "$WORK/doc.png"
    OMP_THREAD_LIMIT=1 tesseract "$WORK/doc.png" - 2>/dev/null | grep -q '"appBuild": "test"' \
        || fail "help shows no sample diagnostics: $(OMP_THREAD_LIMIT=1 tesseract "$WORK/doc.png" - 2>/dev/null | tr '\n' ' ')"
    for stage in setup welcome Setup; do
        run --snapshot-onboarding "$F/onboarding-$stage.png" "$stage" && quiet "--snapshot-onboarding $stage"
        [ "$(size_of "$F/onboarding-$stage.png")" = "1960 x 1240" ] || fail "onboarding $stage is $(size_of "$F/onboarding-$stage.png")"
    done
    [ "$(signature "$F/onboarding-setup.png")" != "$(signature "$F/onboarding-welcome.png")" ] || fail "the setup stage draws the welcome stage"
    [ "$(signature "$F/onboarding-Setup.png")" = "$(signature "$F/onboarding-welcome.png")" ] || fail "\"Setup\" is not the welcome stage"
    DOVR_DARK=1 run --snapshot-onboarding "$F/onboarding-dark.png" setup && quiet onboarding-dark
    (( $(mean "$F/onboarding-dark.png") < $(mean "$F/onboarding-setup.png") )) || fail "DOVR_DARK=1 onboarding is not darker"
}

# ---- the first-run mock-ups
flow_screens() {
    for screen in home setup onboard-welcome onboard-setup welcome xyz; do
        run --snapshot-flow "$F/$screen.png" "$screen" && quiet "--snapshot-flow $screen"
        want="1960 x 1240"
        [ "$screen" = home ] && want="2240 x 1520"
        [ "$(size_of "$F/$screen.png")" = "$want" ] || fail "flow $screen is $(size_of "$F/$screen.png")"
        (( $(mean "$F/$screen.png") < 128 )) || fail "flow $screen is not dark"
    done
    [ "$(signature "$F/xyz.png")" = "$(signature "$F/welcome.png")" ] || fail "an unknown screen is not the welcome mock-up"
    [ "$(signature "$F/onboard-setup.png")" != "$(signature "$F/onboard-welcome.png")" ] || fail "onboard-setup draws the welcome stage"
    DOVR_DARK=0 DOVR_MIN=1 run --snapshot-flow "$F/min.png" welcome && quiet flow-switches
    [ "$(signature "$F/min.png")" = "$(signature "$F/welcome.png")" ] || fail "render switches changed a flow screen"
    text=$(read_line "$F/welcome.png" 760x95+40+405 invert)
    [[ "$text" == *让AI看见你所见* ]] || fail "welcome reads '$text'"
    text=$(read_line "$F/setup.png" 500x100+40+170 invert)
    [[ "$text" == *还差几步就能用* ]] || fail "setup reads '$text'"
    text=$(read_line "$F/home.png" 500x110+40+160 invert)
    [[ "$text" == *早上好* ]] || fail "home reads '$text'"
}

# ---- outputs that cannot be written
missing="$E2E_TMP/no-such-folder"
unwritable() {
    for call in "--snapshot-help $missing/h.png" "--snapshot-onboarding $missing/o.png setup" "--snapshot-flow $missing/f.png home"; do
        # shellcheck disable=SC2086
        run $call
        [ "$STATUS" = 1 ] && [ "$(wc -l <"$WORK/err")" = 1 ] && [ -z "$OUT" ] || fail "unwritable $call: $STATUS '$OUT$ERR'"
    done
}

sections help_and_onboarding flow_screens unwritable
[ ! -e "$missing" ] || fail "a missing folder was created"
[ -z "$(ls -A "$TMPDIR")" ] || fail "renders left files in the shared temporary folder: $(ls -A "$TMPDIR")"
echo "PASS render_flow"
