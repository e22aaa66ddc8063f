#!/usr/bin/env bash
# The screenshot gallery as a person uses it: the tray application with a tray, signed in to the
# stand-in, a fixture folder as the screenshot folder. A click on the tray icon drops the panel under
# it; Esc, a click elsewhere and a second icon click close it; Space previews; clicking two thumbnails
# copies both files in click order, and Ctrl+V in the editor pastes the first one's image; "取消选中"
# empties the selection and leaves the clipboard alone. Then the panel render and the export check's
# refusal without its fixture; masking with the recognition engine missing (nothing leaves, the status
# and the toasts say why); a signed-out click, which brings the sign-in back instead of the panel; and
# the operator's export check on its fixture, passing with masking on and failing with it off. The drag
# target stands for a folder window on the Desktop: the dragged files stay there, and a screenshot just
# taken and dragged out at once is not taken back either.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
source "$(dirname "$0")/lib/editor.sh"
trap 'echo "FAIL: gallery.sh line $LINENO: $BASH_COMMAND" >&2' ERR
desktop_start --tray
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
snap() { import -window root "$SHOTS/$1.png"; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 DUZIVO_LANG=zh-Hans
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
FIXTURE="$E2E_TMP/fixture"
export DUZIVO_SHOTS_DIR="$FIXTURE"
DESK="$HOME/Desktop"
mkdir -p "$FIXTURE" "$XDG_CONFIG_HOME/Dovrin" "$DESK" "$HOME/Pictures"
echo '{"onboarded":true,"flowDone":true}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"
# Solid colours, oldest first, so each thumbnail can be found on screen; B is the only 500 px wide one.
colours=(A:'#20c0c0' B:'#ff60c0' C:'#3050d0' D:'#c0a020' E:'#9040b0')
born() { stat -c %.9W "$1"; }  # 0 where the file system keeps no birth time
last=
for entry in "${colours[@]}"; do
    name=${entry%%:*} colour=${entry#*:}
    width=400; [ "$name" = B ] && width=500
    file="$FIXTURE/Screenshot $name.png"
    convert -size ${width}x300 "xc:$colour" "$file"
    # The panel orders by birth time, whose clock is coarse: made again until born after the one before.
    while [ -n "$last" ] && [ "$(born "$file")" != 0 ] && [[ ! "$(born "$file")" > "$(born "$last")" ]]; do
        rm "$file"
        convert -size ${width}x300 "xc:$colour" "$file"
    done
    touch -d "-$((10 - ${#name}))min" "$file"
    last=$file
done
A="$FIXTURE/Screenshot A.png" B="$FIXTURE/Screenshot B.png"

cloud_start
cloud_sign_in
editor_open gallery

tree() { xwininfo -root -tree 2>/dev/null || true; }
docked() { grep -A6 '"panel": ("panel" "trayer")' <<<"$(tree)" | grep -q '"vorntide"'; }
# Starts the tray application (extra environment as arguments) and finds its icon's absolute
# geometry: "WxH+x+y  +X+Y" on its line of the tree.
start_app() {
    env "$@" "$BIN/vorntide" --quiet >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
    APP=$!
    E2E_PIDS+=($APP)
    wait_for docked 20 || fail "no tray icon: $(cat "$E2E_TMP/app.err")"
    local icon_line
    icon_line=$(grep -A6 '"panel": ("panel" "trayer")' <<<"$(tree)" | grep '"vorntide"' | head -1)
    read -r IW IH IX IY < <(sed -E 's/.* ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4/' <<<"$icon_line")
    [ -n "${IY:-}" ] || fail "icon geometry: $icon_line"
}
stop_app() {
    kill "$APP" 2>/dev/null || true
    wait "$APP" 2>/dev/null || true
    wait_for "! docked" 10 || fail "the icon stayed in the tray"
}
start_app
click_icon() { xdotool mousemove $((IX + IW / 2)) $((IY + IH / 2)) click 1; }
panel() { xdotool search --onlyvisible --name '^Vorn Tide$' 2>/dev/null | head -1; }
# What the accessibility bus shows: how many showing elements of the program carry this name.
count() { "$BIN/a11y_press" --count "${2:-vorntide}" "$1" 2>/dev/null || echo 0; }
press_at() { xdotool mousemove $("$BIN/a11y_press" --where "$1" "$2") click 1; }
clipboard() { xclip -selection clipboard -t text/uri-list -o 2>/dev/null | tr -d '\r'; }
shown() { [ -n "$(panel)" ]; }
hidden() { [ -z "$(panel)" ]; }
# Lines the app has written so far that hold this text.
logged() { lines_with "$1" "$E2E_TMP/app.out"; }
# Writes the preferences, then waits for the running app to have read them.
set_prefs() {
    local before
    before=$(logged 设置文件有改动)
    echo "$1" >"$XDG_CONFIG_HOME/Dovrin/prefs.json"
    wait_for "[ \$(logged 设置文件有改动) -gt $before ]" 10 || fail "the app did not read the preferences: $(tail -3 "$E2E_TMP/app.out")"
}

# 1. The panel opens under the icon: 780 wide, its top 6 px below the icon, 8 px inside the right edge.
click_icon
wait_for shown 10 || fail "the panel did not open: $(cat "$E2E_TMP/app.err")"
# Placed once the window manager has taken it.
placed() { eval "$(xdotool getwindowgeometry --shell "$(panel)")" && [ "$Y" = $((IY + IH + 6)) ]; }
wait_for placed 5 || true
eval "$(xdotool getwindowgeometry --shell "$(panel)")"
[ "$WIDTH" = 780 ] || fail "panel width $WIDTH"
[ "$Y" = $((IY + IH + 6)) ] || fail "panel top $Y, icon bottom $((IY + IH))"
[ $((X + WIDTH)) -le $((1920 - 8)) ] || fail "panel right edge $((X + WIDTH))"
PX=$X PY=$Y PW=$WIDTH PH=$HEIGHT
snap panel-open

# 2. Esc, a click elsewhere and a second icon click each close it.
xdotool key Escape
wait_for hidden 5 || fail "Esc did not close the panel"
click_icon; wait_for shown 5 || fail "did not reopen"
xdotool mousemove 200 900 click 1
wait_for hidden 5 || fail "a click elsewhere did not close the panel"
click_icon; wait_for shown 5 || fail "did not reopen"
click_icon
wait_for hidden 5 || fail "a second icon click left the panel open"
# Closing and at once reopening it: the second click reaches us only as a double click.
click_icon; wait_for shown 5 || fail "did not reopen"
click_icon; wait_for hidden 5 || fail "an icon click did not close the panel"
click_icon; wait_for shown 5 || fail "a quick click after closing did not reopen the panel"
xdotool key Escape
wait_for hidden 5 || fail "Esc did not close the panel"

# 3. Space previews the newest shot (a second window); Esc hides the preview first, then the panel.
click_icon; wait_for shown 5 || fail "did not reopen"
wait_for 'focused "$(panel)"' 5 || fail "the panel did not take the keyboard"
xdotool key space
wait_for "[ \$(xdotool search --onlyvisible --name '^Vorn Tide$' | wc -l) -ge 2 ]" 5 || fail "no preview"
snap preview
xdotool key Escape
wait_for "[ \$(xdotool search --onlyvisible --name '^Vorn Tide$' | wc -l) = 1 ]" 5 || fail "Esc did not hide the preview"
xdotool key Escape
wait_for hidden 5 || fail "the second Esc did not close the panel"

# 4. Picking B then A copies both, in that order.
click_icon; wait_for shown 5 || fail "did not reopen"
# The panel's part of the screen, kept in screen.png; then the centre of the thumbnail drawn in a colour.
panel_picture() { import -window root "$E2E_TMP/screen.png" 2>/dev/null; }
in_colour() {
    local colour=$1
    shift
    convert "$E2E_TMP/screen.png" -crop "${PW}x${PH}+${PX}+${PY}" +repage -fuzz 4% -fill black +opaque "$colour" \
        -fill white -opaque "$colour" "$@" info:
}
centre() {
    local box
    box=$(in_colour "$1" -trim -format '%w %h %X %Y')
    read -r w h x y <<<"$box"
    echo $((PX + ${x#+} + w / 2)) $((PY + ${y#+} + h / 2))
}
# Whether the thumbnails of these colours are drawn (their pictures decode after the panel shows).
drawn() {
    panel_picture || return 1
    local colour
    for colour; do [ "$(in_colour "$colour" -format '%[fx:int(mean*w*h)]')" -gt 2000 ] || return 1; done
}
wait_for "drawn '#ff60c0' '#20c0c0'" 10 || fail "the thumbnails of B and A were not drawn"
read -r bx by < <(centre '#ff60c0')
read -r ax ay < <(centre '#20c0c0')
xdotool mousemove "$bx" "$by" click 1
wait_for "[ \$(count '已复制 1 张，到输入框按 Ctrl+V' 'vorntide/Vorn Tide') = 1 ]" 5 || fail "B was not picked first"
xdotool mousemove "$ax" "$ay" click 1
want=$(printf 'file://%s\nfile://%s' "$(sed 's/ /%20/g' <<<"$B")" "$(sed 's/ /%20/g' <<<"$A")")
wait_for "[ \"\$(xclip -selection clipboard -t text/uri-list -o | tr -d '\r')\" = \"\$want\" ]" 5 \
    || fail "clipboard: $(xclip -selection clipboard -t text/uri-list -o)"
wait_for "[ \$(count '已复制 2 张，到输入框按 Ctrl+V' 'vorntide/Vorn Tide') = 1 ]" 5 \
    || fail "status after two picks: $("$BIN/a11y_press" --list 'vorntide/Vorn Tide')"
snap panel-picked

# Ctrl+V in the editor pastes B's image (the first picked).
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
xdotool mousemove $((X + 100)) $((Y + 300)) click 1  # a click in the editor: elsewhere, so the panel closes
wait_for hidden 5 || fail "a click in the editor left the panel open"
focus_window "$EDITOR_WIN" "the editor"
xdotool key --clearmodifiers ctrl+v
wait_for "grep -q 'image=500x300' '$EDITOR_LOG'" 10 || fail "editor: $(cat "$EDITOR_LOG")"

# 5. Dragging into a folder window on the Desktop: an unpicked cell carries its own file, a picked one
#    all picked files in click order; the copies there keep the files' times, as a file manager's do.
DROP_LOG="$E2E_TMP/drops.log"
: >"$DROP_LOG"
"$BIN/drop_target" "$DROP_LOG" --into "$DESK" &
E2E_PIDS+=($!)
wait_for "xdotool search --name '^Drop Target$'" 10 || fail "drop target did not appear"
DROP_WIN=$(xdotool search --name '^Drop Target$' | head -1)
xdotool windowmove --sync "$DROP_WIN" 60 560
eval "$(xdotool getwindowgeometry --shell "$DROP_WIN")"
TX=$((X + 200)) TY=$((Y + 150))
drops() { grep '^drop ' "$DROP_LOG" || true; }
# Presses on a cell and moves past the drag distance, then over the target.
drag_over() {
    xdotool mousemove "$1" "$2" mousedown 1
    for step in 1 2 3 4 5 6; do xdotool mousemove_relative --sync -- -6 6; done
    xdotool mousemove --sync "$TX" "$TY"
}
# A drag onto the target: let go only once the target has taken the files over it (each poll moves
# the pointer a little, so the drag keeps telling the target where it is).
drag() {
    local overs
    overs=$(lines_with '^over$' "$DROP_LOG")
    drag_over "$1" "$2"
    wait_for "xdotool mousemove --sync \$((TX + RANDOM % 9 - 4)) $TY; [ \$(lines_with '^over$' '$DROP_LOG') -gt $overs ]" 10 \
        || fail "the drag never reached the target: $(cat "$DROP_LOG")"
    xdotool mouseup 1
}
click_icon; wait_for shown 5 || fail "did not reopen"
wait_for "drawn '#3050d0' '#20c0c0'" 10 || fail "the thumbnails of C and A were not drawn"
read -r cx cy < <(centre '#3050d0')
read -r ax ay < <(centre '#20c0c0')
drag "$cx" "$cy"
wait_for "[ -n \"\$(drops)\" ]" 10 || fail "nothing dropped"
[ "$(drops | sed -n 1p)" = "drop $FIXTURE/Screenshot C.png" ] || fail "one cell's drop: $(cat "$DROP_LOG")"
shown || click_icon
wait_for shown 5 || fail "did not reopen"
wait_for "drawn '#20c0c0'" 10 || fail "the thumbnail of A was not drawn"
drag "$ax" "$ay"
wait_for "[ \$(drops | wc -l) = 2 ]" 10 || fail "second drop missing: $(cat "$DROP_LOG")"
[ "$(drops | sed -n 2p)" = "drop $B|$A" ] || fail "picked cells' drop: $(cat "$DROP_LOG")"
snap dragged

# "取消选中" empties the selection: the status is "还没选" again, the button is off, the clipboard keeps
# both files.
shown || click_icon
wait_for shown 5 || fail "did not reopen"
kept=$(clipboard)
[ "$kept" = "$want" ] || fail "the clipboard before deselecting: $kept"
press_at 'vorntide/Vorn Tide' 取消选中
wait_for "[ \$(count 还没选 'vorntide/Vorn Tide') = 1 ]" 5 || fail "deselect: $("$BIN/a11y_press" --list 'vorntide/Vorn Tide')"
[ "$(count '已复制 2 张，到输入框按 Ctrl+V' 'vorntide/Vorn Tide')" = 0 ] || fail "the copy status stayed"
# The status changes in the same step as any clipboard write would.
[ "$(clipboard)" = "$kept" ] || fail "deselecting changed the clipboard: $(clipboard)"
snap panel-deselected

# 5b. A screenshot just taken (in Pictures, where the watcher takes it into the folder), picked and
#     dragged onto the Desktop at once: its copy is as new as a screenshot, and still the user's. A
#     later screenshot shows the watcher has looked at the copies: none was taken back, and nothing but
#     that screenshot reached the clipboard.
convert -size 400x300 'xc:#e07020' "$HOME/Pictures/Screenshot F.png"
wait_for "[ \$(logged 'Screenshot F.png → ') = 1 ]" 10 || fail "the new screenshot was not taken: $(tail -3 "$E2E_TMP/app.out")"
[ -f "$FIXTURE/Screenshot F.png" ] || fail "not moved into the folder: $(ls "$FIXTURE")"
shown || click_icon
wait_for shown 5 || fail "did not reopen"
wait_for "drawn '#e07020'" 10 || fail "the thumbnail of F was not drawn"
read -r fx fy < <(centre '#e07020')
xdotool mousemove "$fx" "$fy" click 1
wait_for "[ \"\$(clipboard)\" = 'file://$(sed 's/ /%20/g' <<<"$FIXTURE/Screenshot F.png")' ]" 5 || fail "F was not picked: $(clipboard)"
picked_f=$(clipboard)
drag "$fx" "$fy"
wait_for "[ \$(drops | wc -l) = 3 ]" 10 || fail "F was not dropped: $(cat "$DROP_LOG")"
for f in C B A F; do [ -f "$DESK/Screenshot $f.png" ] || fail "no copy of $f on the Desktop: $(ls "$DESK")"; done
[ "$(clipboard)" = "$picked_f" ] || fail "the clipboard changed after the drop: $(clipboard)"
convert -size 320x200 'xc:#707070' "$DESK/Screenshot later.png"
wait_for "[ \$(logged 'Screenshot later.png → ') = 1 ]" 10 || fail "the later screenshot was not taken: $(tail -3 "$E2E_TMP/app.out")"
for f in C B A F; do [ -f "$DESK/Screenshot $f.png" ] || fail "the copy of $f left the Desktop: $(ls "$DESK" "$FIXTURE")"; done
[ "$(logged 'Screenshot F.png → ')" = 1 ] && [ "$(logged ' 2.png → ')" = 0 ] && [ "$(logged 'Screenshot [ABC].png → ')" = 0 ] \
    || fail "a copy was taken back: $(cat "$E2E_TMP/app.out")"
[ ! -e "$FIXTURE/Screenshot F 2.png" ] || fail "the copy of F came back into the folder"
snap desktop-copies-kept

# 6. Masking on: the clipboard carries checked copies from the private export folder, 0600.
set_prefs '{"onboarded":true,"flowDone":true,"privacyMaskOptIn":true}'
shown || click_icon
wait_for shown 5 || fail "did not reopen"
wait_for "drawn '#3050d0'" 10 || fail "the thumbnail of C was not drawn"
xdotool mousemove "$cx" "$cy" click 1
wait_for "xclip -selection clipboard -t text/uri-list -o | grep -q ZazuVudeZarezod" 120 \
    || fail "no checked copy on the clipboard: $(xclip -selection clipboard -t text/uri-list -o)"
copy=$(xclip -selection clipboard -t text/uri-list -o | tail -1 | tr -d '\r' | sed 's|^file://||')
[[ $copy =~ ^$XDG_RUNTIME_DIR/dovrin/ZazuVudeZarezod/[0-9A-Fa-f-]{36}/VornTide-[0-9]+\.png$ ]] || fail "copy path: $copy"
[ "$(stat -c %a "$copy")" = 600 ] || fail "copy mode $(stat -c %a "$copy")"
snap panel-masked
set_prefs '{"onboarded":true,"flowDone":true}'

# 7. The panel render at ratio 2 with two picks.
DOVR_PICK=2 "$BIN/vorntide" --snapshot "$SHOTS/panel-render.png" || fail "--snapshot failed"
[ "$(identify -format '%w' "$SHOTS/panel-render.png")" = 1560 ] || fail "render width"
# The main window's screenshots page draws the same folder's grid, thumbnails decoded.
"$BIN/vorntide" --snapshot-main "$SHOTS/shots-page.png" shots || fail "--snapshot-main shots failed"
pink=$(convert "$SHOTS/shots-page.png" -fill black +opaque '#ff60c0' -fill white -opaque '#ff60c0' -format '%[fx:int(mean*w*h)]' info:)
[ "$pink" -gt 50000 ] || fail "the screenshots page shows no thumbnail of B ($pink pink pixels)"

# 8. The export check refuses to start without its dated fixture.
status=0
timeout 20 "$BIN/vorntide" --export-ui-check >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "--export-ui-check without the fixture: status $status"

# 9. Masking on and the recognition engine missing: a pick puts nothing on the clipboard, the status and
#    a toast say so, and a drag starts nothing but asks to drag again.
stop_app
mkdir -p "$E2E_TMP/no-models"
echo '{"onboarded":true,"flowDone":true,"privacyMaskOptIn":true}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"
start_app TESSDATA_PREFIX="$E2E_TMP/no-models"
printf 'left by another program' | xclip -selection clipboard
click_icon; wait_for shown 10 || fail "the panel did not open after the restart"
wait_for placed 5 || true
eval "$(xdotool getwindowgeometry --shell "$(panel)")"
PX=$X PY=$Y PW=$WIDTH PH=$HEIGHT
wait_for "drawn '#c0a020'" 10 || fail "the thumbnail of D was not drawn"
read -r dx dy < <(centre '#c0a020')
failed='无法完成图片安全检查，未导出原图。请稍后重试。'
xdotool mousemove "$dx" "$dy" click 1
# The status line and the toast, both on the accessibility bus.
wait_for "[ \$(count '$failed') = 2 ]" 30 || fail "no failure status and toast: $("$BIN/a11y_press" --list vorntide)"
snap engine-missing
[ "$(xclip -selection clipboard -o)" = 'left by another program' ] || fail "the clipboard changed: $(xclip -selection clipboard -o)"
before=$(wc -l <"$DROP_LOG")
drag_over "$dx" "$dy"
wait_for "[ \$(count '正在检查图片，请稍后再次拖动。') = 1 ]" 5 || fail "no drag-again toast: $("$BIN/a11y_press" --list vorntide)"
xdotool mouseup 1
snap engine-missing-drag
# The toast is the app's answer to the drag's start instead of a drag: nothing reached the target.
[ "$(wc -l <"$DROP_LOG")" = "$before" ] || fail "a drag started without the check: $(tail -1 "$DROP_LOG")"
[ "$(xclip -selection clipboard -o)" = 'left by another program' ] || fail "the clipboard changed after the drag"
stop_app
echo '{"onboarded":true,"flowDone":true}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"

# 10. Signed out and online: a tray click brings the sign-in prompt back, never the panel.
windows() { for w in $(xdotool search --onlyvisible --name '^Vorn Tide$' 2>/dev/null); do xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p'; done; }
prompt() { [ "$(count 登录或注册)" -ge 1 ]; }
rm -f "$XDG_DATA_HOME/Dovrin/license_token"
start_app
wait_for prompt 20 || fail "no sign-in prompt at a signed-out launch: $("$BIN/a11y_press" --list vorntide)"
xdotool windowactivate --sync "$(panel)" key alt+F4
wait_for "! prompt" 10 || fail "the sign-in prompt did not close"
click_icon
wait_for prompt 10 || fail "a signed-out tray click did not bring the sign-in back"
# The prompt is the click's answer: the panel would have opened in the same step.
snap signed-out-click
windows | grep -qx 780 && fail "the panel opened while signed out"
stop_app

# 11. The operator's export check on its dated fixture: a thumbnail click, then "检查复制文件".
AUDIT="$E2E_TMP/audit_20261105"
mkdir -p "$AUDIT"
convert -size 400x300 'xc:#30a050' "$AUDIT/Screenshot audit.png"
check_window() { xdotool search --onlyvisible --name '^Vorn Tide Export Check$' 2>/dev/null | head -1; }
for masking in true false; do
    echo "{\"onboarded\":true,\"flowDone\":true,\"privacyMaskOptIn\":$masking}" >"$XDG_CONFIG_HOME/Dovrin/prefs.json"
    DUZIVO_SHOTS_DIR="$AUDIT" "$BIN/vorntide" --export-ui-check >>"$E2E_TMP/check.out" 2>>"$E2E_TMP/check.err" &
    CHECK=$!
    E2E_PIDS+=($CHECK)
    wait_for '[ -n "$(check_window)" ]' 20 || fail "no export check window: $(cat "$E2E_TMP/check.err")"
    CW=$(check_window)
    wait_for "[ \$(count 检查复制文件 'vorntide/Vorn Tide Export Check') = 1 ]" 10 || fail "the check window has no button"
    # Read where the window is at each look: the window manager may still move it.
    check_drawn() { eval "$(xdotool getwindowgeometry --shell "$CW")" && PX=$X PY=$Y PW=$WIDTH PH=$HEIGHT && drawn '#30a050'; }
    wait_for check_drawn 10 || fail "the check window's thumbnail was not drawn"
    read -r gx gy < <(centre '#30a050')
    xdotool mousemove "$gx" "$gy" click 1
    wait_for "[ \$(count '已复制 1 张，到输入框按 Ctrl+V' 'vorntide/Vorn Tide Export Check') = 1 ]" 120 \
        || fail "the check's copy did not finish: $("$BIN/a11y_press" --list 'vorntide/Vorn Tide Export Check')"
    press_at 'vorntide/Vorn Tide Export Check' 检查复制文件
    if [ "$masking" = true ]; then verdict='PASS · 复制使用安全导出文件'; else verdict='FAIL · 未取得安全导出文件'; fi
    wait_for "[ \$(count '$verdict' 'vorntide/Vorn Tide Export Check') = 1 ]" 10 \
        || fail "masking $masking: $("$BIN/a11y_press" --list 'vorntide/Vorn Tide Export Check')"
    snap "export-check-$masking"
    kill "$CHECK"; wait "$CHECK" 2>/dev/null || true
done
echo "PASS gallery"
