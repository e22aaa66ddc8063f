#!/usr/bin/env bash
# The gallery over a large folder as a person scrolls it: the tray application on a private display,
# signed in to the stand-in, a folder of `count` 2560 x 1440 screenshots it has never seen (each one
# solid colour, a colour of its own that names it). The panel opens from the tray icon, the pointer
# goes onto its grid and the wheel turns one screen at a time. After each screen the script looks at
# the screen: every cell in view must show a thumbnail, and the thumbnails must be the files' own in
# the gallery's order (newest first, four to a row). One line per screen: how long until it did, the
# load of the machine. Long; not part of the test suite.
# Usage: bash benchmarks/gallery_scroll.sh <build folder> [count] [screens]   (KEEP=<folder> keeps the pictures)
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
BUILD=$(cd "${1:?usage: gallery_scroll.sh <build folder> [count] [screens]}" && pwd)
COUNT=${2:-2000} SCREENS=${3:-10}
export VORNTIDE_BIN_DIR="$BUILD/bin" VORNTIDE_DATA_DIR="$BUILD/share/vorntide"
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../tests/e2e/lib/desktop.sh"
source "$HERE/../tests/e2e/lib/cloud.sh"
desktop_start --tray
KEEP=${KEEP:-$E2E_TMP/pictures}
mkdir -p "$KEEP"

export DUZIVO_LANG=zh-Hans DUZIVO_SHOTS_DIR="$E2E_TMP/shots"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
mkdir -p "$DUZIVO_SHOTS_DIR" "$XDG_CONFIG_HOME/Dovrin"
echo '{"onboarded":true,"flowDone":true}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"

# Screenshot i is written i-th (so the newest is the last) in the colour that encodes i: 16 steps of
# red, then of green, then of blue.
python3 - "$DUZIVO_SHOTS_DIR" "$COUNT" <<'EOF'
import os, struct, sys, zlib
folder, count = sys.argv[1], int(sys.argv[2])
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
for i in range(count):
    colour = bytes((16 * (i % 16) + 8, 16 * (i // 16 % 16) + 8, 16 * (i // 256) + 8))
    rows = (b'\0' + colour * 2560) * 1440
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 2560, 1440, 8, 2, 0, 0, 0)) + \
        chunk(b'IDAT', zlib.compress(rows, 1)) + chunk(b'IEND', b'')
    path = os.path.join(folder, 'Screenshot %04d.png' % i)
    with open(path, 'wb') as f:
        f.write(png)
    t = 1700000000 + i
    os.utime(path, (t, t))
EOF

cloud_start
cloud_sign_in

tree() { xwininfo -root -tree 2>/dev/null || true; }
docked() { grep -A6 '"panel": ("panel" "trayer")' <<<"$(tree)" | grep -q '"vorntide"'; }
"$BIN/vorntide" --quiet >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
E2E_PIDS+=($!)
wait_for docked 30 || fail "no tray icon: $(cat "$E2E_TMP/app.err")"
icon_line=$(grep -A6 '"panel": ("panel" "trayer")' <<<"$(tree)" | grep '"vorntide"' | head -1)
read -r IW IH IX IY < <(sed -E 's/.* ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4/' <<<"$icon_line")
panel() { xdotool search --onlyvisible --name '^Vorn Tide$' 2>/dev/null | head -1; }
xdotool mousemove $((IX + IW / 2)) $((IY + IH / 2)) click 1
wait_for '[ -n "$(panel)" ]' 10 || fail "the panel did not open: $(cat "$E2E_TMP/app.err")"
placed() { eval "$(xdotool getwindowgeometry --shell "$(panel)")" && [ "$Y" = $((IY + IH + 6)) ]; }
wait_for placed 5 || true
eval "$(xdotool getwindowgeometry --shell "$(panel)")"
PX=$X PY=$Y PW=$WIDTH PH=$HEIGHT

# The cells in view, read off the screen: "<full cells> <newest in view> <top of its cell> <in order>",
# where a full cell is a whole thumbnail (120 px high) and "in order" says that the full cells are
# consecutive screenshots, newest first, four to a row, with none missing.
look() {
    import -window root -crop "${PW}x${PH}+${PX}+${PY}" +repage -depth 8 ppm:"$E2E_TMP/look.ppm" 2>/dev/null || return 1
    python3 - "$E2E_TMP/look.ppm" "$COUNT" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
fields, at = [], 0
while len(fields) < 4:  # P6, width, height, largest value, split by white space
    while data[at:at + 1].isspace(): at += 1
    start = at
    while not data[at:at + 1].isspace(): at += 1
    fields.append(data[start:at])
width, height, pixels = int(fields[1]), int(fields[2]), data[at + 1:]
seen = {}
for y in range(0, height, 3):
    for x in range(0, width, 3):
        o = 3 * (y * width + x)
        steps = []
        for c in pixels[o:o + 3]:
            s = round((c - 8) / 16)
            if abs(c - (16 * s + 8)) > 5 or s < 0: break
            steps.append(s)
        if len(steps) < 3: continue
        i = steps[0] + 16 * steps[1] + 256 * steps[2]
        if i >= int(sys.argv[2]): continue  # a colour of the panel's own
        seen.setdefault(i, ([], []))[0].append(x)
        seen[i][1].append(y)
# A cell's extent from the 5th to the 95th of its samples: stray pixels of the same colour (edges,
# the time chip) do not stretch it. A whole 120 px thumbnail spans some 108 px between those.
full = []
for i, (xs, ys) in seen.items():
    if len(xs) < 300: continue
    xs.sort(); ys.sort()
    top, bottom = ys[len(ys) // 20], ys[len(ys) * 19 // 20]
    left, right = xs[len(xs) // 20], xs[len(xs) * 19 // 20]
    if bottom - top >= 100 and right - left >= 100: full.append((top, left, i))
full.sort()
if not full:
    print(0, -1, -1, 0)
    sys.exit()
rows = []
for top, left, i in full:
    if rows and abs(rows[-1][0][0] - top) < 20: rows[-1].append((top, left, i))
    else: rows.append([(top, left, i)])
newest = rows[0][0][2]
got = [i for row in rows for (_, _, i) in sorted(row, key=lambda c: c[1])]
# Consecutive, newest first, every row whole (but the one that holds the oldest screenshot).
whole = all(len(r) == 4 or any(i == 0 for (_, _, i) in r) for r in rows)
print(len(full), newest, rows[0][0][0], 1 if whole and got == list(range(newest, newest - len(got), -1)) else 0)
EOF
}
state=
# Waits until the cells in view show their files (at least `$1` full cells); sets state to look's line.
settled() {
    state=$(look) || return 1
    read -r n newest top ordered <<<"$state"
    [ "$n" -ge "$1" ] && [ "$ordered" = 1 ]
}

started=$(date +%s%N)
wait_for "settled 8" 30 || fail "the first screen never showed its thumbnails: $state"
read -r FULL NEWEST TOP _ <<<"$state"
[ "$NEWEST" = $((COUNT - 1)) ] || fail "the first cell shows screenshot $NEWEST, not the newest ($((COUNT - 1)))"
echo "screen 0: $FULL cells from screenshot $NEWEST shown after $(( ($(date +%s%N) - started) / 1000000 )) ms (load $(cut -d' ' -f1 /proc/loadavg))"
import -window root "$KEEP/screen-0.png"

# The pointer onto the grid: the middle of the newest cell in view. One wheel notch tells how far a
# notch scrolls; a screen is as many notches as fit in the rows shown.
xdotool mousemove $((PX + PW / 8)) $((PY + TOP + 60))
xdotool click 5
wait_for 'settled 4 && [ "$(cut -d" " -f3 <<<"$state")" != "$TOP" -o "$(cut -d" " -f2 <<<"$state")" != "$NEWEST" ]' 10 ||
    fail "a wheel notch over the grid did not scroll it: $state"
read -r _ newest top _ <<<"$state"
notch=$(( (TOP - top) + (NEWEST - newest) / 4 * 130 ))
[ "$notch" -gt 0 ] || fail "a notch moved the grid by $notch px"
rows=$((FULL / 4))
per_screen=$(( rows * 130 / notch ))
[ "$per_screen" -ge 1 ] || per_screen=1
echo "a wheel notch scrolls $notch px; a screen ($rows rows) is $per_screen notches"

times=()
for ((screen = 1; screen <= SCREENS; screen++)); do
    read -r _ before _ _ <<<"$state"
    started=$(date +%s%N)
    xdotool click --repeat "$per_screen" --delay 15 5
    # Moved on by about a screen, and every cell in view shows its own file.
    wait_for "settled $((FULL - 4)) && [ \$(cut -d' ' -f2 <<<\"\$state\") -le $((before - (rows - 1) * 4)) ]" 30 ||
        fail "screen $screen: the thumbnails did not all appear, or not as their files: $state (before: $before)"
    took=$(( ($(date +%s%N) - started) / 1000000 ))
    times+=("$took")
    read -r n newest _ _ <<<"$state"
    echo "screen $screen: $n cells from screenshot $newest shown after $took ms (load $(cut -d' ' -f1 /proc/loadavg))"
    import -window root "$KEEP/screen-$screen.png"
done
echo "screens: ${times[*]} ms; rss $(grep VmRSS "/proc/$(e2e_own_pids vorntide | head -1)/status" 2>/dev/null | awk '{print $2 / 1024 " MiB"}')"
echo "pass: gallery_scroll.sh"
