#!/usr/bin/env bash
# A full disk, as a person meets it: the home folder lives on a small tmpfs filled to its last byte.
# Switching to dark, adding a vocabulary word and making a capture change no stored file of the app
# (none shrinks, none is left half written, no temporary file stays); the user is told once that the
# disk is full, with the file's name, in a toast and in the log. Once space is freed, the next changes
# are written, the refused ones with them. The tmpfs is mounted in a mount namespace of this scenario's
# own, which needs root (CI runs as root); where that is impossible the scenario says so and is skipped.
if [ "${VORN_E2E_NS:-}" != 1 ]; then
    if ! unshare --mount --propagation private true 2>/dev/null; then
        echo "SKIP: a private mount namespace for the tmpfs home needs root (or CAP_SYS_ADMIN) here"
        exit 77
    fi
    exec unshare --mount --propagation private env VORN_E2E_NS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/durable_app.sh"
source "$(dirname "$0")/lib/app_window.sh"

desktop_start --tray
mount -t tmpfs -o size=8m,mode=0700 vorn-full-home "$HOME" || { echo "SKIP: cannot mount a tmpfs here"; exit 77; }
# The mount goes first, or the scratch folder could not be removed.
trap 'umount -l "$HOME" 2>/dev/null; e2e_cleanup' EXIT
app_home
export DUZIVO_SHOTS_DIR="$HOME/Pictures/截图"  # the figures on the full disk too
cloud_start streaming-only
cloud_sign_in
speech_wav
editor_open full
app_prefs
OUT="$E2E_TMP/app.out"
PREFS="$XDG_CONFIG_HOME/Dovrin/prefs.json" VOCAB="$XDG_DATA_HOME/Dovrin/vocab.txt"
records() { [ -f "$HISTORY" ] && wc -l <"$HISTORY" || echo 0; }
KEPT=("$XDG_CONFIG_HOME/Dovrin" "$XDG_DATA_HOME/Dovrin" "$XDG_STATE_HOME/Dovrin" "$DUZIVO_SHOTS_DIR")
# Every file the app keeps is as it was, or, for a line file, the same lines and whole new ones (a
# line that fits in the last page of a full tmpfs is written whole). A file may be new, never partial.
unchanged_since() {
    python3 - "$1" "${KEPT[@]}" <<'PY'
import json, os, sys
copy, folders = sys.argv[1], sys.argv[2:]
bad = []
for folder in folders:
    for top, _, names in os.walk(os.path.join(copy, folder.lstrip("/"))):
        for name in names:
            old_path = os.path.join(top, name)
            path = "/" + os.path.relpath(old_path, copy)
            old = open(old_path, "rb").read()
            new = open(path, "rb").read() if os.path.exists(path) else None
            if new == old:
                continue
            grew = new is not None and new.startswith(old) and new.endswith(b"\n")
            if grew and name.endswith(".jsonl"):
                grew = all(json.loads(line) is not None for line in new[len(old):].splitlines())
            if not (grew and (name.endswith(".jsonl") or name == "point.log")):
                bad.append("%s: %s" % (path, "gone" if new is None else "%d bytes, was %d" % (len(new), len(old))))
print("\n".join(bad))
sys.exit(1 if bad else 0)
PY
}
told() { grep -c '磁盘已满' "$OUT" || true; }

# With room: a capture, the window, a first vocabulary word.
start_app
capture 2.5
wait_for "[ \$(records) -ge 1 ]" 30 || fail "no history line with room on the disk: $(tail -5 "$LOG")"
timeout 20 "$BIN/vorntide" || fail "the second launch failed"
wait_for '[ -n "$(main_window)" ]' 10 || fail "no main window"
press 词本 'check box'
wait_shows "0 个自己加的词"
UI type 词本 $'\nBeforeFull' || fail "cannot type into the vocabulary"
wait_for "grep -qx BeforeFull '$VOCAB'" 5 || fail "vocab.txt does not hold the first word"

# The disk fills up to its last byte.
dd if=/dev/zero of="$HOME/filler" bs=64k status=none 2>/dev/null || true
[ "$(df --output=avail -B1 "$HOME" | tail -1 | tr -d ' ')" = 0 ] || fail "the tmpfs is not full: $(df -h "$HOME" | tail -1)"
mkdir "$E2E_TMP/kept" && tar -C / --exclude='*.sock' -cf - "${KEPT[@]#/}" | tar -C "$E2E_TMP/kept" -xf -
lines_before=$(wc -l <"$OUT")

press 切换到深色
wait_shows 切换到浅色
wait_for "[ \$(told) -ge 1 ]" 10 || fail "the full disk was not told: $(tail -5 "$OUT")"
toast_shown() { xdotool search --onlyvisible --name '^Vorn Tide message$' >/dev/null; }
wait_for toast_shown 5 || fail "no toast on screen"
shows "磁盘已满，prefs.json 没能保存（原来的内容还在）" || fail "the toast does not name the file: $(names | grep -F 磁盘 || true)"
shot full-toast
UI type 词本 $'\nDuringFull' || fail "cannot type into the vocabulary"
wait_for "grep -q '没写成 $VOCAB' <(tail -n +$lines_before '$OUT')" 10 || fail "the refused vocabulary write was not logged"
xdotool windowminimize "$(main_window)"
captures=$(grep -c '标记 1 处' "$OUT")
capture 2.5
wait_for "[ \$(grep -c '标记 1 处' '$OUT') -gt $captures ]" 30 || fail "the capture did not end: $(tail -5 "$OUT")"
grep -q "没存图: 写不进" <(tail -n +"$lines_before" "$OUT") || fail "the capture's figure was not refused"

unchanged_since "$E2E_TMP/kept" || fail "a stored file changed on the full disk"
leftover=$(find "$HOME" -name '.*.tmp' -o -name '*.XXXXXX' | head -3)
[ -z "$leftover" ] || fail "temporary files stayed: $leftover"
[ "$(told)" = 1 ] || fail "the full disk was told $(told) times: $(grep 磁盘已满 "$OUT")"

# Space again: the next changes are written, with the refused ones.
rm -f "$HOME/filler"
timeout 20 "$BIN/vorntide" || fail "the second launch failed"
wait_for '[ -n "$(main_window)" ]' 10 || fail "no main window"
press 词本 'check box'
UI type 词本 $'\nAfterFull' || fail "cannot type into the vocabulary"
wait_for "grep -qx AfterFull '$VOCAB'" 5 || fail "vocab.txt was not written after space came back"
grep -qx DuringFull "$VOCAB" && grep -qx BeforeFull "$VOCAB" || fail "vocab.txt lost a word: $(cat "$VOCAB")"
press 切换到浅色
wait_shows 切换到深色
[ "$(pref appearance)" = light ] && [ "$(pref onboarded)" = True ] || fail "prefs.json after space came back: $(cat "$PREFS")"
before=$(records)
capture 2.5
wait_for "[ \$(records) -gt $before ]" 30 || fail "no history line after space came back: $(tail -5 "$OUT")"
echo "PASS full disk"
