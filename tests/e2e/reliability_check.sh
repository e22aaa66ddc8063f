#!/usr/bin/env bash
# --reliability-check with no display, as a developer or CI runs it: every rule passes, in order, the
# summary is the last line, and the user's own files are exactly as they were after the run. A second
# run with an account test folder also keeps a failed capture's recording in that folder's history.
source "$(dirname "$0")/lib/desktop.sh"
unset DISPLAY
export QT_QPA_PLATFORM=offscreen

# A user's home: masking chosen (and the old key of earlier versions), one capture, one log line. It has
# no cache folder yet: the run works in a scratch home of its own and makes none here.
mkdir -p "$HOME/.config/Dovrin" "$HOME/.local/share/Dovrin/history" "$HOME/.local/state/Dovrin"
chmod 700 "$HOME/.config/Dovrin" "$HOME/.local/share/Dovrin" "$HOME/.local/share/Dovrin/history" "$HOME/.local/state/Dovrin"
printf '{"privacyMaskOptIn":true,"redactSecrets":true,"pointKeysV2":true}\n' >"$HOME/.config/Dovrin/prefs.json"
printf '{"fallback":"","pasted":"图1\\nhello","raw":"hello","text_result_success":true,"time":"2026-01-02 03.04.05"}\n' \
    >"$HOME/.local/share/Dovrin/history/history.jsonl"
printf '2026-01-02 03:04:05 圈来讲 1 张图\n' >"$HOME/.local/state/Dovrin/point.log"
chmod 600 "$HOME/.config/Dovrin/prefs.json" "$HOME/.local/share/Dovrin/history/history.jsonl" "$HOME/.local/state/Dovrin/point.log"
find "$HOME" -exec touch -h -d '2026-01-02 03:04:05' {} +

# Every entry under the home, the home itself first: path, type, mode, modification time, content digest.
snapshot() {
    (cd "$HOME" && find . -printf '%p %y %m %T@\n' | sort)
    (cd "$HOME" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}
before=$(snapshot)

leftovers() {
    find "$XDG_RUNTIME_DIR" -maxdepth 3 \( -name 'VizuVizuv-*' -o -name 'reliability-home-*' \) 2>/dev/null || true
}

# The names that must pass, in this order (other families' lines may stand between them).
cat >"$E2E_TMP/expected" <<'NAMES'
cold start waits for an observed network path
cold start timeout preserves unknown state
unresolved startup enables local offline mode
late online report restores normal mode
timeout fallback never overwrites a concurrent online report
cancelled startup wait does not invent a path result
late offline report replaces unknown state
reported offline path is captured
network path recovery replaces offline state
later disconnection replaces online state
connected path waits for service probe
connected path with unreachable service enables offline mode
offline service probe is rate limited
successful service retry restores online mode
one transient service failure preserves online mode
failed service probe waits before retry
repeated service failure enables offline mode
online service probe is rate limited
late probe cannot override a newer disconnected path
stale probe cannot override a newer pending path
new path probe may restore online mode
offline local capture works without account
online local capture still requires account
online authorized local capture remains available
synthetic capture renders to a valid marked PNG
synthetic screenshot contains drawn annotation
fallback pasteboard preserves synthetic image and text together
login item starts from actual system status
login item reflects successful enable
login item does not register again on view refresh
failed disable retains actual enabled state and explains failure
retry clears error after successful disable
unconfirmed registration is never reported as enabled
pending approval has an explicit distinct state
pending approval does not repeatedly register
pending request can be disabled
system changes appear after refresh without another registration
updates wait for overlapping deliveries
one completed delivery cannot release another
duplicate completion does not release pending work
updates can restart after all deliveries finish
restart gate rejects a new delivery
update lifecycle delegate is connected: holdRelaunch
update lifecycle delegate is connected: installStarting
update lifecycle delegate is connected: attemptAborted
update lifecycle delegate is connected: cycleFinished
reject malformed capture index
accept capture boundary
accept capture boundary
reject count zero
reject excessive timeout
reject non-boolean marks
empty history is not onboarding success
failed delivery is not onboarding success
fallback is not onboarding success
completed result is onboarding success
string degradation is recognized
boolean degradation is recognized
normal result remains normal
before image does not collide with speech
speech is never treated as a file path
legacy image path remains compatible
question A times out
late A cannot answer B
question B survives stale answer
B accepts its own answer
B receives result
degraded payload preserves original speech and failure marker
empty degraded payload is not presented as a result
diagnostic export contains only approved metadata fields
failed marked capture completes the pending AI request
failed marked capture is reported as an error
session storage reports a completed write
session storage replaces the existing file
session replacement contains complete new data
session file permissions remain private after replacement
session storage reports replacement failure
failed replacement preserves existing destination
failed session write removes its private temporary file
synthetic contact is detected
empty input box restarts at figure 1
readable box continues its largest figure
unreadable box continues last figure across apps without blank lines
stale last figure restarts at 1
learns misheard word Vada → Vadav
learns misheard word Circle → Cursor
learns misheard word 于石盘 → 于实盘
learns misheard word 我双手 → 我松手
does not learn rewrite AI → flow
does not learn rewrite in → English,
does not learn rewrite 聊天机器人 → TQQQ
does not learn rewrite 期权 → 的深v和放量全部平均买掉
does not learn rewrite 24 → 20
does not learn rewrite 个哦 → 个grok bot
English fixes replace whole words only
Chinese fixes replace inside text
bubble preview drops spaces around Chinese and keeps English spaces
all-time statistics include records older than seven days
record total remains separate from successful speech results
successful speech total includes earlier periods
screenshot-only and failed/degraded records do not inflate successful use
translation total counts only explicitly successful translations, not failures or legacy records
built-in vocabulary has product words and no private or old names
NAMES

# Runs the check; leaves its output in $E2E_TMP/$1 and its total in $total.
run_check() {
    local out="$E2E_TMP/$1" rc last
    set +e
    "$BIN/vorntide" --reliability-check >"$out" 2>"$out.err"
    rc=$?
    set -e
    grep '^FAIL ' "$out" >&2 || true
    [ "$rc" = 0 ] || fail "run $1 exited $rc"
    last=$(tail -n 1 "$out")
    [[ "$last" =~ ^Reliability\ checks:\ ([0-9]+)/([0-9]+)\ passed$ ]] || fail "run $1 ended with '$last'"
    [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] || fail "run $1: $last"
    total=${BASH_REMATCH[2]}
    [ "$(grep -vc '^PASS ' "$out")" = 1 ] || fail "run $1 printed lines that are neither PASS nor the summary"
    # Each expected name, in order, as a PASS line (the malformed index twelve times: once is enough here).
    awk -v want="$E2E_TMP/expected" 'BEGIN { i = 0; while ((getline l < want) > 0) names[n++] = l }
        i < n && $0 == ("PASS " names[i]) { i++ } END { if (i < n) { print "missing or out of order: " names[i]; exit 1 } }' \
        "$out" >&2 || fail "run $1 lacks a line"
    [ "$(grep -c '^PASS reject malformed capture index$' "$out")" = 12 ] || fail "run $1: not twelve malformed index checks"
    [ "$before" = "$(snapshot)" ] || { diff <(echo "$before") <(snapshot) >&2; fail "run $1 changed the user's home"; }
    [ -z "$(leftovers)" ] || fail "run $1 left $(leftovers)"
}

run_check plain
plain_total=$total
grep -q 'failed marked capture retains its synthetic recording' "$E2E_TMP/plain" && fail "history check ran without a test folder"

acct="$E2E_TMP/acct"
mkdir -m 700 "$acct"
DADIDU_DADUZED_ODO="$acct" run_check account
grep -qx 'PASS failed marked capture retains its synthetic recording without marking success' "$E2E_TMP/account" ||
    fail "the kept-recording check did not pass"
for name in 'recovered result updates one pending history item without duplicate successful uses' \
    'recovery restores the translation statistic and removes the pending failure flag'; do
    grep -qx "PASS $name" "$E2E_TMP/account" || fail "no PASS line for: $name"
    grep -q "$name" "$E2E_TMP/plain" && fail "the recovered-result check ran without a test folder"
done
[ "$total" -gt "$plain_total" ] || fail "with a test folder $total checks, without $plain_total"
last=$(grep '"fallback":"截图失败"' "$acct/history/history.jsonl" | tail -n 1)
audio=$(python3 -c 'import json,sys; e=json.loads(sys.argv[1]); assert e["fallback"]=="截图失败"; print(e["audio"])' "$last") ||
    fail "the test folder's last history line is not the failed capture: $last"
[ -f "$acct/history/$audio" ] || fail "the failed capture's recording $audio is missing"
echo "PASS reliability_check ($plain_total checks, $total with a test folder)"
