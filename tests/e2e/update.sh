#!/usr/bin/env bash
# Self-update of an installed tree against the stand-in's feed: "软件更新" offers 9.9.9 with its notes,
# Return installs it (signature checked, unpacked, `current` switched) and the app relaunches from the
# new release. A bad signature, a truncated download, an archive with a "../" entry and one whose inner
# version is not the feed's each end in "更新失败" and change nothing. Screenshots go to $E2E_SHOT_DIR
# when it is set.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
SRC=${VORNTIDE_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
DATA=${VORNTIDE_DATA_DIR:-$BIN/../share/vorntide}
unset VORNTIDE_DATA_DIR  # each release reads its own data

desktop_start
# Chinese by default; DUZIVO_LANG=en runs the same scenario in English (for its screenshots).
export DUZIVO_LANG=${DUZIVO_LANG:-zh-Hans}
if [ "$DUZIVO_LANG" = en ]; then UPDATE_TITLE="Software Update" FAILED_TITLE="Update Failed"
else UPDATE_TITLE=软件更新 FAILED_TITLE=更新失败; fi
export DADIDU_DADUZED_ODO="$E2E_TMP/account"
mkdir -p "$DADIDU_DADUZED_ODO" && chmod 700 "$DADIDU_DADUZED_ODO"

# A test signing key; the installed build carries its public half.
openssl genpkey -algorithm ed25519 -out "$E2E_TMP/key.pem" 2>/dev/null
PUB=$(openssl pkey -in "$E2E_TMP/key.pem" -pubout -outform DER | tail -c 32 | base64)
ARCH=$(uname -m)

# The program without its debug sections: what a release ships, and a tenth of the bytes to copy,
# pack, download and unpack.
objcopy --strip-debug "$BIN/vorntide" "$E2E_TMP/vorntide" || fail "cannot strip the program"
# A copy of the build whose bundle keys say `version`, with the update switch and the test key.
make_build() {  # make_build DIR VERSION
    mkdir -p "$1/bin" "$1/share"
    cp "$E2E_TMP/vorntide" "$BIN/libvorntide-recognition.so" "$BIN/vorntide-model-probe" "$1/bin/"
    cp -R "$DATA" "$1/share/vorntide"
    cat >"$1/share/vorntide/Info.json" <<JSON
{"build": "e2e", "identifier": "app.vorntide.VornTide.dev", "update_public_key": "$PUB", "updates": true, "version": "$2"}
JSON
}
make_build "$E2E_TMP/build-1" 1.0.0
make_build "$E2E_TMP/build-9" 9.9.9
make_build "$E2E_TMP/build-8" 9.9.8

FEED="$E2E_TMP/feed"
mkdir -p "$FEED"
# archive NAME FROM [evil]: a tar.gz of a release folder (evil adds a "../" entry).
archive() {
    python3 - "$FEED/$1" "$2" "${3:-}" <<'PY'
import io, sys, tarfile
out, src, evil = sys.argv[1:4]
with tarfile.open(out, "w:gz", compresslevel=1) as t:
    t.add(src + "/bin", arcname="bin")
    t.add(src + "/share", arcname="share")
    if evil:
        data = b"escaped\n"
        info = tarfile.TarInfo("../escaped")
        info.size = len(data)
        t.addfile(info, io.BytesIO(data))
PY
}
sign() { openssl pkeyutl -sign -inkey "$E2E_TMP/key.pem" -rawin -in "$1" | base64 -w0; }
# feed ARCHIVE VERSION [SIGNATURE]
feed() {
    local file="$FEED/$1" sig=${3:-$(sign "$FEED/$1")}
    cat >"$FEED/feed.json" <<JSON
{"releases": [{"version": "$2", "build": "e2e", "date": "2026-12-13", "arch": "$ARCH", "url": "$1",
  "length": $(stat -c %s "$file"), "ed25519": "$sig",
  "notes": {"zh-Hans": ["更稳的自动更新。", "版本记录窗口。"], "en": ["Steadier self-update.", "A version history window."]}}]}
JSON
}
archive good.tar.gz "$E2E_TMP/build-9"
archive evil.tar.gz "$E2E_TMP/build-9" evil
archive wrong.tar.gz "$E2E_TMP/build-8"

cloud_start normal --updates "$FEED"
# Signed in for real: a token the service refuses signs the user out, and the sign-in window that
# then opens holds any update back until it is closed.
cloud_sign_in "$DADIDU_DADUZED_ODO"
P="$E2E_TMP/prefix"
TEMPDIR="$XDG_RUNTIME_DIR/dovrin"

shot() { [ -n "${E2E_SHOT_DIR:-}" ] && mkdir -p "$E2E_SHOT_DIR" && import -window root "$E2E_SHOT_DIR/$1.png" || true; }
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
exe_of() { readlink "/proc/$1/exe" 2>/dev/null || true; }
# The pid of this scenario's vorntide running from release $1 (a relaunch leaves the process tree).
running_from() { e2e_own_pids "$P/lib/vorntide/releases/$1/bin/vorntide"; }
fresh_install() {
    stop_installed
    rm -rf "$P" && mkdir -p "$P"
    bash "$SRC/scripts/install-user.sh" --prefix "$P" --build "$E2E_TMP/build-1" >/dev/null
    # A user past the first run (no update is offered over it) and no last check: the first one
    # runs 5 s after launch.
    mkdir -p "$HOME/.config/Dovrin" && echo '{"onboarded":true,"flowDone":true}' >"$HOME/.config/Dovrin/prefs.json"
}
# Ends this scenario's instances of the installed tree and waits until they are gone.
installed_pids() {
    local pid
    for pid in $(e2e_own_pids vorntide); do
        case "$(exe_of "$pid")" in "$P"/*) echo "$pid" ;; esac
    done
}
stop_installed() {
    local pid
    for pid in $(installed_pids); do kill "$pid" 2>/dev/null || true; done
    wait_for '[ -z "$(installed_pids)" ]' 10 || fail "an installed instance did not end: $(installed_pids)"
}
start_app() {
    "$P/bin/vorntide" >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
    E2E_PIDS+=($!)
    APP=$!
}

# ---- the install script
fresh_install
[ "$(readlink "$P/lib/vorntide/current")" = releases/1.0.0 ] || fail "current does not name releases/1.0.0"
[ -x "$P/bin/vorntide" ] || fail "no launcher"
[ "$(stat -c %a "$P/lib/vorntide/releases")" = 755 ] || fail "releases/ is writable by others"

# ---- a good update
feed good.tar.gz 9.9.9
start_app
wait_for "[ -n \"\$(window_of \"$UPDATE_TITLE\")\" ]" 30 || fail "no update window: $(tail -5 "$E2E_TMP/app.err")"
[ "$(exe_of "$APP")" = "$P/lib/vorntide/releases/1.0.0/bin/vorntide" ] || fail "the app does not run from the install"
win=$(window_of "$UPDATE_TITLE")
wait_for "painted $win" 10 || fail "the update window was not drawn"
shot update-window
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key --window "$win" Return
wait_for "[ \"\$(readlink '$P/lib/vorntide/current')\" = releases/9.9.9 ]" 30 || fail "current was not switched: $(tail -5 "$E2E_TMP/app.err")"
wait_for "! kill -0 $APP" 15 || fail "the old process did not end"
wait_for '[ -n "$(running_from 9.9.9)" ]' 20 || fail "no process runs from releases/9.9.9: $(tail -5 "$E2E_TMP/app.err")"
[ -d "$P/lib/vorntide/releases/1.0.0" ] || fail "the previous release was removed"
[ -z "$(ls -A "$TEMPDIR" | grep update- || true)" ] || fail "the download was left in the temp folder"
grep -q '"path":"/updates/feed.json"' "$CLOUD_LOG" || fail "the stand-in saw no feed request"
grep -q '"path":"/updates/good.tar.gz"' "$CLOUD_LOG" || fail "the stand-in saw no archive request"
if grep '"path":"/updates/' "$CLOUD_LOG" | grep -qi '"authorization"\|"cookie"'; then fail "an update request carried a token or cookie"; fi
echo "ok: updated to 9.9.9"

# ---- failures: each leaves current, releases/ and the temp folder alone
failure() {  # failure NAME ARCHIVE VERSION [SIGNATURE]
    fresh_install
    feed "$2" "$3" "${4:-}"
    start_app
    wait_for "[ -n \"\$(window_of \"$UPDATE_TITLE\")\" ]" 30 || fail "$1: no update window"
    win=$(window_of "$UPDATE_TITLE")
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    xdotool key --window "$win" Return
    wait_for "[ -n \"\$(window_of \"$FAILED_TITLE\")\" ]" 30 || fail "$1: no failure alert: $(tail -3 "$E2E_TMP/app.err")"
    wait_for "painted $(window_of "$FAILED_TITLE")" 10 || fail "$1: the failure alert was not drawn"
    shot "failed-$1"
    [ "$(readlink "$P/lib/vorntide/current")" = releases/1.0.0 ] || fail "$1: current moved"
    [ "$(ls -A "$P/lib/vorntide/releases")" = 1.0.0 ] || fail "$1: releases/ holds $(ls "$P/lib/vorntide/releases")"
    [ -z "$(ls -A "$P/lib/vorntide" | grep staging || true)" ] || fail "$1: a staging folder was left"
    [ -z "$(ls -A "$TEMPDIR" | grep update- || true)" ] || fail "$1: the download was left in the temp folder"
    [ ! -e "$P/lib/vorntide/escaped" ] && [ ! -e "$P/lib/escaped" ] || fail "$1: an entry escaped the tree"
    kill -0 "$APP" || fail "$1: the app ended"
    echo "ok: $1 refused"
}
failure bad-signature good.tar.gz 9.9.9 "$(sign "$FEED/evil.tar.gz")"
cloud_scenario update-truncated
failure truncated good.tar.gz 9.9.9
cloud_scenario normal
failure dotdot evil.tar.gz 9.9.9
failure wrong-version wrong.tar.gz 9.9.9
stop_installed
echo "PASS update"
