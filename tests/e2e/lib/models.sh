# Recognition model folders for the masking scenarios: copies of the installed models, one of them
# missing or damaged.
MODELS=/usr/share/tesseract-ocr/5/tessdata
# 16 bytes over a model at byte $2: they abort the library as it loads the model.
scramble() { printf '\x9e\x37\x79\xb9\x7f\x4a\x7c\x15\xf3\x9c\xc0\x60\x5c\xed\xc8\x34' | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
# A models folder: what to do with eng, then chi_sim: keep, drop, cut (the first 300 kB only), or
# scramble its table of parts (header) or the start of its character set (charset, its 21st part). The
# models of the other scripts masking reads are kept.
models() {
    local dir="$E2E_TMP/models-$1-$2" lang how
    mkdir -p "$dir"
    for lang in eng chi_sim; do
        [ "$lang" = eng ] && how=$1 || how=$2
        case $how in
            keep | header | charset) cp "$MODELS/$lang.traineddata" "$dir/" ;;
            cut) head -c 300000 "$MODELS/$lang.traineddata" >"$dir/$lang.traineddata" ;;
        esac
        case $how in
            header) scramble "$dir/$lang.traineddata" 4 ;;
            charset) scramble "$dir/$lang.traineddata" "$(od -An -t d8 -j $((4 + 8 * 21)) -N 8 "$dir/$lang.traineddata" | tr -d ' ')" ;;
        esac
    done
    for lang in kor rus ell jpn ara fas heb hin ben tam tha kat hye; do cp "$MODELS/$lang.traineddata" "$dir/"; done
    echo "$dir"
}
