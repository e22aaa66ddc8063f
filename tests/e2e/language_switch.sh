#!/usr/bin/env bash
# A capture made with the interface in English, then the language switched to Deutsch on the settings
# page and the app started again, as a person would: the record still shows its figure, Home still
# counts the screenshot and the gallery still lists it, found where the English interface saved it.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/durable_app.sh"
source "$(dirname "$0")/lib/app_window.sh"
capture_scene language normal
# The language comes from the settings, the screenshot folder from the user's Pictures.
unset DUZIVO_LANG DUZIVO_SHOTS_DIR
app_prefs '"lang":"en"'
# A source text in one language, from the app's own tables; with a third argument "one", the form a
# count of one takes where the text has forms by count.
text_in() {
    python3 - "$VORNTIDE_DATA_DIR/l10n" "$1" "$2" "${3:-other}" <<'PY'
import glob, json, sys
root, lang, source, form = sys.argv[1:]
table = {}
for path in glob.glob(f"{root}/*/{lang}.json"):
    table.update(json.load(open(path)))
text = table.get(source, source)
print(text.get(form, text["other"]) if isinstance(text, dict) else text)
PY
}
# The capture gesture knows the overlay's undo button by its English name here.
overlay_marked() { [ "$("$BIN/atspi_ui" "$1" enabled "$(text_in en 撤销)" 2>/dev/null)" = enabled ]; }
open_main() {
    timeout 20 "$BIN/vorntide" || fail "the second launch failed"
    wait_for '[ -n "$(main_window)" ]' 10 || fail "no main window"
}
# What Home says of the screenshots, the name of figure 1's thumbnail, a gallery cell's name prefix.
home_shots() { printf '%s %s' "$(text_in "$1" 截图)" "$(text_in "$1" '%ld 张' one | sed 's/%ld/1/')"; }
figure_one() { text_in "$1" '图%ld' | sed 's/%ld/1/'; }
gallery_cells() { names | cut -f2 | grep -c "^$(text_in "$1" '截图 ')" || true; }
# Home, the record's thumbnail and the gallery, in language $1.
check_shown() {
    local lang=$1
    open_main
    wait_shows "$(home_shots "$lang")"
    shot "home-$lang"
    press "$(text_in "$lang" 记录)"
    wait_for "[ \"\$(UI count '$(figure_one "$lang")' 'push button')\" = 1 ]" 10 \
        || fail "$lang: the record shows no figure: $(names | cut -f2 | grep -F "$(figure_one "$lang")" || true)"
    shot "records-$lang"
    press "$(text_in "$lang" 截图)" 'check box'
    wait_for "[ \$(gallery_cells $lang) = 1 ]" 10 || fail "$lang: the gallery lists $(gallery_cells "$lang") screenshots"
    shot "gallery-$lang"
    xdotool windowactivate --sync "$(main_window)" key ctrl+w
    wait_for '[ -z "$(main_window)" ]' 5 || fail "ctrl+w did not close the window"
}

start_app
capture 2.5
wait_for "[ -s '$HISTORY' ]" 30 || fail "no history line: $(tail -5 "$LOG")"
image=$(python3 -c 'import json,sys; print(json.loads(open(sys.argv[1]).readlines()[-1])["image"])' "$HISTORY")
[ -f "$HOME/Pictures/$(text_in en 截图)/$image" ] || fail "the figure is not in the English screenshot folder: $(ls -R "$HOME/Pictures")"
check_shown en

# The switch, on the settings page: English → Deutsch, then the app started again.
open_main
press "$(text_in en 设置)"
press English 'combo box'  # a list box is named by its current choice
xdotool key Down Down Down Return
wait_shows "$(text_in en 重启后生效)"
[ "$(pref lang)" = de ] || fail "the language was not stored: $(pref lang)"
stop_app
start_app
check_shown de
echo "PASS language switch"
