#!/usr/bin/env bash
# Browser sign-in end to end: a signed-out launch shows the first-run window; Return opens the login page
# in "the browser" (a stand-in script registered as the http handler) that follows the login redirect
# and opens the dovrin: callback, which the desktop entry of install-url-handler.sh hands to a second
# vorntide launch, which passes it to the running instance. Then the token file is private, the
# stand-in saw the exchange without a bearer token and the profile request with it, and a profile
# request answered with 401 after a restart signs out, keeping the refused token aside and saying so
# (a token file cut in half too). After the sign-in the first-run window moves on to its setup stage
# (read from the accessibility bus).
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
SRC=${VORNTIDE_SOURCE_DIR:?}

desktop_start
cloud_start
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION BROWSER
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 DUZIVO_LANG=zh-Hans
export XDG_DATA_HOME="$HOME/.local/share"
token="$XDG_DATA_HOME/Dovrin/license_token"
apps="$XDG_DATA_HOME/applications"

bash "$SRC/scripts/install-url-handler.sh" "$BIN/vorntide" || fail "the URL handler did not install"
[ "$(xdg-mime query default x-scheme-handler/dovrin)" = vorntide-url.desktop ] || fail "dovrin: is not ours"

# The stand-in browser: logs what it was asked to open, follows the login page's redirect, opens the callback.
cat >"$E2E_TMP/browser.sh" <<'SCRIPT'
#!/usr/bin/env bash
echo "$1" >>"$BROWSER_LOG"
callback=$(curl -s -o /dev/null -w '%{redirect_url}' "$1")
echo "$callback" >>"$BROWSER_LOG"
exec xdg-open "$callback"
SCRIPT
chmod +x "$E2E_TMP/browser.sh"
export BROWSER_LOG="$E2E_TMP/browser.log"
cat >"$apps/stand-in-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Stand-in browser
Exec=$E2E_TMP/browser.sh %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;
DESKTOP
xdg-mime default stand-in-browser.desktop x-scheme-handler/http

shot() { import -window root "$E2E_TMP/$1.png" 2>/dev/null && cp "$E2E_TMP/$1.png" "${VORNTIDE_SHOTS:-$E2E_TMP}/$1.png" 2>/dev/null || true; }
start_app() {
    "$BIN/vorntide" >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
    APP=$!
    E2E_PIDS+=($APP)
}
prompt_window() { xdotool search --onlyvisible --name '^Vorn Tide$' 2>/dev/null | head -1; }

start_app
wait_for '[ -n "$(prompt_window)" ]' 20 || fail "no sign-in prompt: $(cat "$E2E_TMP/app.err")"
shot signin-prompt
win=$(prompt_window)
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool key Return

wait_for "[ -s '$token' ]" 30 || fail "no token after the browser sign-in: $(cat "$BROWSER_LOG" 2>/dev/null) $(tail -5 "$E2E_TMP/app.err")"
[ "$(stat -c %a "$token")" = 600 ] || fail "the token file is not private"
[ "$(stat -c %a "$(dirname "$token")")" = 700 ] || fail "the account folder is not private"
grep -q '^http://127.0.0.1:.*/login?device_id=.*&device_name=.*&lang=.*&state=.*&code_challenge=' "$BROWSER_LOG" \
    || fail "unexpected login page: $(cat "$BROWSER_LOG")"
grep -Eq '^dovrin://auth/?[?]code=' "$BROWSER_LOG" || fail "no callback: $(cat "$BROWSER_LOG")"

wait_for "grep -q '\"path\":\"/v1/me\"' '$CLOUD_LOG'" 10 || fail "no profile request"
stored=$(cat "$token")
exchange=$(grep '"path":"/v1/auth/exchange"' "$CLOUD_LOG")
[ "$(wc -l <<<"$exchange")" = 1 ] || fail "expected one exchange: $exchange"
grep -q '"authorization"' <<<"$exchange" && fail "the exchange carried a bearer token"
grep '"path":"/v1/me"' "$CLOUD_LOG" | grep -q "\"authorization\":\"Bearer $stored\"" || fail "the profile request had no bearer"
wait_for '"$BIN/ax_tree" "$APP" | grep -q "还差几步就能用"' 15 || fail "the first-run window did not move on to setup"
shot signed-in

# The service revokes the token; the next launch's profile request gets 401.
kill "$APP"; wait "$APP" 2>/dev/null || true
curl -sf -X POST -d '{"reason":"device_revoked"}' "$VORNTIDE_WEB_URL/_control/auth/revoke" >/dev/null || fail "cannot revoke"
start_app
wait_for "[ ! -e '$token' ]" 20 || fail "a 401 on the profile request left the token"
wait_for '[ -n "$(prompt_window)" ]' 20 || fail "no sign-in prompt after the 401"
wait_for "painted $(prompt_window)" 10 || fail "the sign-in prompt was not drawn"
shot signed-out-by-service
# The refused token is kept aside under a stamped name, and the user is told why and where it went.
kept_aside() { ls -t "$token".bad-* 2>/dev/null | head -1; }
[ "$(cat "$(kept_aside)")" = "$stored" ] || fail "the refused token was not kept: $(ls "$(dirname "$token")")"
told_aside() { grep -c "服务器不再接受这台电脑上保存的登录信息.*$(basename "$(kept_aside)")" "$E2E_TMP/app.out" || true; }
wait_for '[ "$(told_aside)" = 1 ]' 10 || fail "the user was not told where the token went: $(tail -3 "$E2E_TMP/app.out")"

# A token file cut in half: the service does not know it, and it goes the same way.
kill "$APP"; wait "$APP" 2>/dev/null || true
cloud_sign_in
half=$(head -c 24 "$token")
printf '%s' "$half" >"$token"
start_app
wait_for "[ ! -e '$token' ]" 20 || fail "the cut token stayed in place"
wait_for '[ "$(cat "$(kept_aside)")" = "$half" ]' 5 || fail "the cut token was not kept: $(ls "$(dirname "$token")")"
wait_for '[ "$(told_aside)" = 1 ]' 10 || fail "the user was not told about the cut token: $(tail -3 "$E2E_TMP/app.out")"
wait_for "xdotool search --onlyvisible --name '^Vorn Tide message\$'" 5 && shot cut-token-told
echo "PASS account_signin"
