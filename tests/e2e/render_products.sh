#!/usr/bin/env bash
# The product-screen renders as a caller sees them: no display, silent, exact sizes, the states that
# must differ do, a token folder left untouched, and an unwritable output reported with status 1.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/render.sh"
export DUZIVO_LANG=zh-Hans

# ---- account views, against a folder holding a token
account_views() {
    export DADIDU_DADUZED_ODO="$E2E_TMP/account"
    mkdir -p "$DADIDU_DADUZED_ODO" && chmod 700 "$DADIDU_DADUZED_ODO"
    printf 'tok-%s' "$RANDOM$RANDOM" >"$DADIDU_DADUZED_ODO/license_token"
    before=$(sha256sum "$DADIDU_DADUZED_ODO/license_token")
    listing=$(ls -A "$DADIDU_DADUZED_ODO")
    A="$E2E_TMP/account-out"
    mkdir -p "$A"
    for s in toast-offline toast-cloud toast-empty version-history settings-version welcome revoked home-out; do
        run --snapshot-account "$A/$s.png" "$s"
        quiet "--snapshot-account $s"
    done
    for s in toast-offline toast-cloud toast-empty; do [ "$(width_of "$A/$s.png")" = 1120 ] || fail "$s is $(size_of "$A/$s.png")"; done
    [ "$(signature "$A/toast-offline.png")" != "$(signature "$A/toast-cloud.png")" ] || fail "offline and cloud toasts are the same picture"
    [ "$(signature "$A/toast-cloud.png")" != "$(signature "$A/toast-empty.png")" ] || fail "cloud and empty toasts are the same picture"
    [ "$(size_of "$A/version-history.png")" = "1040 x 1120" ] || fail "version-history is $(size_of "$A/version-history.png")"
    [ "$(width_of "$A/settings-version.png")" = 1560 ] || fail "settings-version is $(size_of "$A/settings-version.png")"
    DOVR_ROW_NARROW=1 run --snapshot-account "$A/narrow.png" settings-version && quiet narrow
    [ "$(width_of "$A/narrow.png")" = 1040 ] || fail "the narrow row is $(size_of "$A/narrow.png")"
    DOVR_ROW_NARROW=true run --snapshot-account "$A/not-narrow.png" settings-version && quiet not-narrow
    [ "$(width_of "$A/not-narrow.png")" = 1560 ] || fail "DOVR_ROW_NARROW=true narrowed the row"
    [ "$(width_of "$A/home-out.png")" = 808 ] || fail "home-out is $(size_of "$A/home-out.png")"
    for s in welcome revoked; do [ "$(width_of "$A/$s.png")" = 1040 ] || fail "$s is $(size_of "$A/$s.png")"; done
    [ "$(signature "$A/welcome.png")" != "$(signature "$A/revoked.png")" ] || fail "welcome and revoked are the same picture"
    tesseract "$A/revoked.png" - -l chi_sim 2>/dev/null | tr -d ' \n' | grep -q '电脑已退出登录' \
        || fail "revoked reads: $(tesseract "$A/revoked.png" - -l chi_sim 2>/dev/null | tr '\n' ' ')"
    DOVR_DARK=1 run --snapshot-account "$A/welcome-dark.png" welcome && quiet welcome-dark
    (( $(mean "$A/welcome-dark.png") < $(mean "$A/welcome.png") )) || fail "DOVR_DARK=1 is not darker"
    run --snapshot-account "$A/Welcome.png" Welcome
    [ "$STATUS" = 2 ] && [ ! -e "$A/Welcome.png" ] || fail "an unknown state ended with $STATUS"
    [ "$(wc -l <"$WORK/err")" = 1 ] && grep -q 'toast-empty' "$WORK/err" || fail "unknown state said: $ERR"
    [ "$(sha256sum "$DADIDU_DADUZED_ODO/license_token")" = "$before" ] || fail "the token file changed"
    [ "$(ls -A "$DADIDU_DADUZED_ODO")" = "$listing" ] || fail "new files in the account folder: $(ls -A "$DADIDU_DADUZED_ODO")"
}

# ---- the main window on every page
main_pages() {
    M="$E2E_TMP/main"
    mkdir -p "$M"
    for page in home records shots vocab settings lobby; do
        run --snapshot-main "$M/$page.png" "$page" && quiet "--snapshot-main $page"
        [ "$(size_of "$M/$page.png")" = "2240 x 1520" ] || fail "page $page is $(size_of "$M/$page.png")"
    done
    run --snapshot-main "$M/bare.png" && quiet "--snapshot-main without a page"
    [ "$(signature "$M/records.png")" != "$(signature "$M/home.png")" ] || fail "the records page draws the home page"
    DOVR_MIN=1 run --snapshot-main "$M/min.png" && quiet main-min
    [ "$(size_of "$M/min.png")" = "1920 x 1200" ] || fail "DOVR_MIN=1 main is $(size_of "$M/min.png")"
    DOVR_MIN=yes run --snapshot-main "$M/yes.png" && quiet main-yes
    [ "$(size_of "$M/yes.png")" = "2240 x 1520" ] || fail "DOVR_MIN=yes shrank the main window"
    DOVR_DARK=1 run --snapshot-main "$M/dark.png" records && quiet main-dark
    (( $(mean "$M/dark.png") < $(mean "$M/records.png") )) || fail "DOVR_DARK=1 main is not darker"
    demo="$XDG_RUNTIME_DIR/dovrin/dovrin-demo"
    for n in 0 1 3; do [ "$(size_of "$demo/demo$n.png")" = "624 x 392" ] || fail "demo$n.png is missing or wrong"; done
    [ ! -e "$demo/demo2.png" ] || fail "a card was drawn for the capture without a figure"
    set +e
    out=$(env -u DISPLAY -u QT_QPA_PLATFORM DOVR_HOME_FIT=1 "$BIN/vorntide" --snapshot-main "$M/fit.png" 2>"$WORK/err")
    set -e
    [ "$(wc -l <<<"$out")" = 1 ] && [ ! -s "$WORK/err" ] || fail "fit mode printed: $out $(cat "$WORK/err")"
    read -r content expected < <(sed -n 's/^HOME_FIT content=\([0-9.]*\) viewport=[0-9.]* expected=\([0-9.]*\)$/\1 \2/p' <<<"$out")
    [ -n "${content:-}" ] && awk -v c="$content" -v e="$expected" 'BEGIN { exit !(e == c + 52 && c > 0) }' || fail "fit line: $out"
}

# ---- HUD and mock designs
hud_and_mocks() {
    run --snapshot-hud "$E2E_TMP/hud.png" && quiet --snapshot-hud
    [ "$(size_of "$E2E_TMP/hud.png")" = "1920 x 800" ] || fail "the HUD is $(size_of "$E2E_TMP/hud.png")"
    DOVR_OUTPUT_LANGUAGE_UI=1 DOVR_OUTPUT_LANGUAGE_OPEN=1 DOVR_OUTPUT_TARGET=ja run --snapshot-hud "$E2E_TMP/hud-ja.png" && quiet hud-ja
    [ "$(signature "$E2E_TMP/hud-ja.png")" != "$(signature "$E2E_TMP/hud.png")" ] || fail "the output-language picker does not show"
    for style in gallery chat native Gallery; do
        run --snapshot-mock "$E2E_TMP/mock-$style.png" "$style" && quiet "--snapshot-mock $style"
        [ "$(size_of "$E2E_TMP/mock-$style.png")" = "2240 x 1520" ] || fail "mock $style is $(size_of "$E2E_TMP/mock-$style.png")"
    done
    [ "$(signature "$E2E_TMP/mock-gallery.png")" != "$(signature "$E2E_TMP/mock-chat.png")" ] || fail "gallery draws chat"
    [ "$(signature "$E2E_TMP/mock-chat.png")" != "$(signature "$E2E_TMP/mock-native.png")" ] || fail "chat draws native"
    # Both draw the native design; only the capture times could differ between the two runs.
    compare -metric AE "$E2E_TMP/mock-Gallery.png" "$E2E_TMP/mock-native.png" null: 2>"$WORK/ae" || true
    (( $(cut -d' ' -f1 <"$WORK/ae") < 20000 )) || fail "Gallery is not the native design ($(cat "$WORK/ae") pixels differ)"
    DOVR_MIN=1 run --snapshot-mock "$E2E_TMP/mock-min.png" gallery && quiet mock-min
    [ "$(size_of "$E2E_TMP/mock-min.png")" = "1920 x 1200" ] || fail "DOVR_MIN=1 mock is $(size_of "$E2E_TMP/mock-min.png")"
    DOVR_MIN=yes run --snapshot-mock "$E2E_TMP/mock-yes.png" gallery && quiet mock-yes
    [ "$(size_of "$E2E_TMP/mock-yes.png")" = "2240 x 1520" ] || fail "DOVR_MIN=yes shrank the mock"
    for n in 1 2 3; do
        [ "$(size_of "$XDG_RUNTIME_DIR/dovrin/dovrin-mock/shot$n.png")" = "1280 x 800" ] || fail "shot$n.png is missing or wrong"
    done
}

# ---- outputs that cannot be written
missing="$E2E_TMP/no-such-folder"
unwritable() {
    for call in "--snapshot-main $missing/m.png records" "--snapshot-account $missing/a.png welcome" "--snapshot-hud $missing/h.png" "--snapshot-mock $missing/m.png chat"; do
        # shellcheck disable=SC2086
        run $call
        [ "$STATUS" = 1 ] && [ "$(wc -l <"$WORK/err")" = 1 ] && [ -z "$OUT" ] || fail "unwritable $call: $STATUS '$OUT$ERR'"
    done
}

sections account_views main_pages hud_and_mocks unwritable
[ ! -e "$missing" ] || fail "a missing folder was created"
[ -z "$(ls -A "$TMPDIR")" ] || fail "renders left files in the shared temporary folder: $(ls -A "$TMPDIR")"
echo "PASS render_products"
