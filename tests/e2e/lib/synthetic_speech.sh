# Sourced by end-to-end scenarios: long synthetic recordings for the durable-operation check, made at
# test time and never shipped.
#   synthetic_speech LABEL SECONDS OUT   LABEL "en" or "zh"; OUT gets exactly SECONDS x 24000 samples of
#                                        16-bit mono PCM at 24 kHz: sentences with pauses, repeated.
# The English sentences carry the proper name "Lyrra", the dimensions and the closing version 72; the
# Chinese recording is a bilingual speaker: Mandarin sentences between the same English ones.

synthetic_speech() {
    local label=$1 seconds=$2 out=$3 work i parts=()
    work=$(mktemp -d "$E2E_TMP/speech.XXXXXX")
    say_en() { flite -voice slt -t "$1" -o "$work/raw.wav" && sox "$work/raw.wav" -r 24000 -c 1 -b 16 -e signed-integer "$2" pad 0 3; }
    say_zh() { espeak-ng -v cmn -s 150 -w "$work/raw.wav" "$1" && sox "$work/raw.wav" -r 24000 -c 1 -b 16 -e signed-integer "$2" pad 0 3; }
    say_en "Please open the Lyrra settings and check the Kestu panel." "$work/a.wav" || fail "flite failed"
    say_en "The sizes are sixteen, twenty four, forty eight and one hundred twenty." "$work/b.wav" || fail "flite failed"
    say_en "The version is seventy two." "$work/c.wav" || fail "flite failed"
    if [ "$label" = zh ]; then
        say_zh "请打开设置，检查这个面板。" "$work/z.wav" || fail "espeak-ng failed"
        parts=("$work/z.wav" "$work/a.wav" "$work/b.wav" "$work/c.wav")
    else
        parts=("$work/a.wav" "$work/b.wav" "$work/c.wav")
    fi
    # One round is about 18 s (English) or 25 s (bilingual); enough rounds to pass the length, then cut to the exact sample count.
    local rounds=() n=$(( seconds / 15 + 1 ))
    for ((i = 0; i < n; i++)); do rounds+=("${parts[@]}"); done
    sox "${rounds[@]}" "$work/long.wav" || fail "sox failed"
    sox "$work/long.wav" "$out" trim 0 "$(( seconds * 24000 ))s" || fail "sox failed"
    [ "$(soxi -s "$out")" = $(( seconds * 24000 )) ] || fail "$out is not $seconds s long"
    rm -rf "$work"
}
