#!/usr/bin/env bash
# The marketing renders as a caller sees them: no display, silent, exact sizes, the copy readable
# back from the pixels, and one stderr line for a file that cannot be written.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/render.sh"

# Text read back from a region (w x h + x + y in pixels) of a picture.
ocr() { convert "$1" -crop "$2" +repage -background white -flatten "$WORK/crop.png" && tesseract "$WORK/crop.png" - 2>/dev/null | tr '\n' ' '; }
pixel() { convert "$1" -format "%[fx:int(255*p{$2}.r)] %[fx:int(255*p{$2}.g)] %[fx:int(255*p{$2}.b)] %[fx:int(255*p{$2}.a)]" info:; }
near() {  # near "r g b a" "#RRGGBB" tolerance
    local r g b a; read -r r g b a <<<"$1"
    local hex=${2#\#}
    local er=$((16#${hex:0:2})) eg=$((16#${hex:2:2})) eb=$((16#${hex:4:2}))
    (( ${r#-} - er <= $3 && er - r <= $3 && g - eg <= $3 && eg - g <= $3 && b - eb <= $3 && eb - b <= $3 && a == 255 ))
}

export DUZIVO_LANG=zh-Hans

# ---- boards
boards() {
    for look in native ink signal Signal ""; do
        run --snapshot-board "$E2E_TMP/board-$look.png" "$look"
        quiet "--snapshot-board $look"
        [ "$(size_of "$E2E_TMP/board-$look.png")" = "3520 x 2916" ] || fail "the $look board is $(size_of "$E2E_TMP/board-$look.png")"
        file "$E2E_TMP/board-$look.png" | grep -q '8-bit/color RGBA' || fail "the $look board is not 8-bit RGBA"
    done
    [ "$(signature "$E2E_TMP/board-Signal.png")" = "$(signature "$E2E_TMP/board-native.png")" ] || fail "'Signal' is not the native board"
    [ "$(signature "$E2E_TMP/board-.png")" = "$(signature "$E2E_TMP/board-native.png")" ] || fail "an empty look is not the native board"
    [ "$(signature "$E2E_TMP/board-signal.png")" != "$(signature "$E2E_TMP/board-native.png")" ] || fail "signal draws the native board"

    # the web site's hero text column: left of the product picture
    headline() { ocr "$E2E_TMP/board-$1.png" 1500x1000+150+420; }
    headline native | grep -q 'what you mean\.' || fail "native headline read as: $(headline native)"
    headline ink | grep -q 'Shipped\.' || fail "ink headline read as: $(headline ink)"
    headline signal | grep -q 'Come vornly,' || fail "signal headline read as: $(headline signal)"
}

# ---- hero and icons
hero_and_icons() {
    DUZIVO_LANG=en run --snapshot-hero "$E2E_TMP/hero.png"
    quiet --snapshot-hero
    [ "$(size_of "$E2E_TMP/hero.png")" = "1264 x 1300" ] || fail "the hero is $(size_of "$E2E_TMP/hero.png")"
    convert "$E2E_TMP/hero.png" -negate "$E2E_TMP/hero-negative.png"
    bottom=$(ocr "$E2E_TMP/hero-negative.png" 1264x420+0+880)
    echo "$bottom" | grep -q 'This name field is too narrow' || fail "the hero bubble read as: $bottom"
    echo "$bottom" | grep -q 'Esc cancel' || fail "the hero key hints read as: $bottom"

    # icons
    mkdir -p "$E2E_TMP/icons"
    run --snapshot-icons "$E2E_TMP/icons/sheet.png"
    quiet --snapshot-icons
    identify -format '%w' "$E2E_TMP/icons/sheet.png" | grep -qx 2832 || fail "the sheet is $(size_of "$E2E_TMP/icons/sheet.png")"
    declare -A top=([qing]='#2B323C' [dot]='#2B323C' [paper]='#F7F2E8' [orange]='#FFA463')
    for c in qing dot paper orange; do
        f="$E2E_TMP/icons/icon_$c.png"
        [ "$(size_of "$f")" = "1024 x 1024" ] || fail "icon_$c is $(size_of "$f")"
        file "$f" | grep -q '8-bit/color RGBA' || fail "icon_$c is not 8-bit RGBA"
        [ "$(pixel "$f" 2,2 | cut -d' ' -f4)" = 0 ] || fail "icon_$c has an opaque corner"
        near "$(pixel "$f" 512,108)" "${top[$c]}" 3 || fail "icon_$c tile top is $(pixel "$f" 512,108)"
    done
    read -r r g b a <<<"$(pixel "$E2E_TMP/icons/icon_qing.png" 512,276)"
    (( r > 200 && g > 70 && g < 190 && b < 110 )) || fail "no orange ink at the top of the qing ring: $r $g $b"
    read -r r g b a <<<"$(pixel "$E2E_TMP/icons/icon_orange.png" 512,276)"
    (( r < 70 && g < 70 && b < 70 )) || fail "no dark ink at the top of the orange ring: $r $g $b"
    read -r r g b a <<<"$(pixel "$E2E_TMP/icons/icon_qing.png" 345,679)"
    (( r < 90 )) || fail "the qing ring is not open at the lower left: $r $g $b"
    read -r r g b a <<<"$(pixel "$E2E_TMP/icons/icon_dot.png" 518,508)"
    (( r > 200 && g > 100 )) || fail "no glow dot at the centre of dot: $r $g $b"
    read -r r g b a <<<"$(pixel "$E2E_TMP/icons/icon_qing.png" 518,508)"
    (( r < 90 )) || fail "qing shows a dot: $r $g $b"

    # a bare file name puts everything in the working directory
    mkdir -p "$E2E_TMP/bare"
    (cd "$E2E_TMP/bare" && run --snapshot-icons sheet.png && quiet "--snapshot-icons sheet.png")
    for c in qing dot paper orange; do [ -f "$E2E_TMP/bare/icon_$c.png" ] || fail "icon_$c.png is not in the working directory"; done
}

# ---- outputs that cannot be written
missing="$E2E_TMP/no-such-folder"
unwritable() {
    run --snapshot-board "$missing/board.png" ink
    [ "$STATUS" = 1 ] && [ "$ERR" = "cannot write $missing/board.png" ] || fail "unwritable board: $STATUS '$ERR'"
    run --snapshot-hero "$missing/hero.png"
    [ "$STATUS" = 1 ] && [ "$ERR" = "cannot write $missing/hero.png" ] || fail "unwritable hero: $STATUS '$ERR'"
    run --snapshot-icons "$missing/sheet.png"
    [ "$STATUS" = 1 ] && [ "$(wc -l <"$WORK/err")" = 5 ] || fail "unwritable icons: $STATUS '$ERR'"
}

sections boards hero_and_icons unwritable
[ ! -e "$missing" ] || fail "a missing folder was created"
echo "PASS render_boards"
