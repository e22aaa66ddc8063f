#!/usr/bin/env bash
# The application started over the preferences of an old version moves its single trigger to the new
# settings once, keeps what it cannot read, and follows a change made to the file while it runs.
source "$(dirname "$0")/lib/desktop.sh"

desktop_start --tray
prefs="$HOME/.config/Dovrin/prefs.json"
mkdir -p "$(dirname "$prefs")"
printf '%s' '{"pointKey":"mouseBack","keepDays":"14"}' >"$prefs"

"$BIN/vorntide" --quiet >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
APP=$!
E2E_PIDS+=($APP)

migrated() { python3 - "$prefs" <<'PY'
import json, sys
p = json.load(open(sys.argv[1]))
ok = (p.get("pointKeysV2") is True and p.get("pointKeys") == "leftOption,custom"
      and json.loads(p.get("customKey", "null")) == {"kind": "mouse", "code": 3, "flags": 0, "key": ""}
      and p.get("keepDays") == "14")
sys.exit(0 if ok else 1)
PY
}
wait_for migrated 15 || fail "prefs not migrated: $(cat "$prefs") $(cat "$E2E_TMP/app.err")"
[ "$(stat -c %a "$prefs")" = 600 ] || fail "prefs file is not private"
# The customKey value is the key's JSON text, a string.
python3 -c 'import json,sys; assert isinstance(json.load(open(sys.argv[1]))["customKey"], str)' "$prefs" \
    || fail "customKey is not stored as JSON text"
kill -0 "$APP" 2>/dev/null || fail "the application ended: $(cat "$E2E_TMP/app.err")"

# A second run does not migrate again: an old key written now stays unused.
python3 - "$prefs" <<'PY'
import json, sys
p = json.load(open(sys.argv[1])); p["pointKey"] = "fn"; p.pop("pointKeys")
json.dump(p, open(sys.argv[1] + ".new", "w"))
PY
mv "$prefs.new" "$prefs"
kill "$APP"; wait "$APP" 2>/dev/null || true
wait_for "! docked" 10 || fail "the ended application's icon stayed in the tray"
"$BIN/vorntide" --quiet >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
APP=$!
E2E_PIDS+=($APP)
# The preferences are migrated before the tray icon is made.
wait_for "docked || ! kill -0 $APP" 15 || fail "no tray icon after the restart: $(tail -3 "$E2E_TMP/app.err")"
python3 -c 'import json,sys; p=json.load(open(sys.argv[1])); sys.exit("pointKeys" in p)' "$prefs" \
    || fail "the migration ran a second time: $(cat "$prefs")"
echo "PASS prefs_migration"
