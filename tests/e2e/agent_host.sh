#!/usr/bin/env bash
# The agent bridge as agent hosts use it, through the MCP SDK's own client. A host that passes only the
# SDK's default environment (no display, no runtime folder) while the app is not running: its first call
# starts the app. A question the host gives up on (cancelled, or timed out by the host itself) leaves the
# screen within a second, a ping in the same session is answered while a question waits, the next
# agent's question goes through right after, and a question left waiting when the host quits goes with
# it. A 2 MiB request is answered with an error naming the limit and the next call works; one just
# under the limit reaches the app. A protocol version the bridge does not speak is answered with one it
# does; each it speaks is opened and used by the newest official SDK client that speaks it.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/mcp_client.sh"
mcp_client_install
step() { echo "[$(date +%T)] $*"; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# Waits up to $1 ms, from the time $2, for the question to leave the screen; prints the ms it took.
toast_gone_within() {
    local limit=$1 since=$2
    while toast_shown; do
        (( $(now_ms) - since <= limit )) || return 1
        sleep 0.02
    done
    echo $(( $(now_ms) - since ))
}

desktop_start
app_home
app_prefs

step "versions"
for asked in 2099-01-01 "" 2026-07-28 2025-11-25 2025-03-26; do
    out=$(node "$MCP_CLIENT" --initialize "$asked" "$BIN/vorntide" mcp 2>&1) || fail "initialize asking \"$asked\": $out"
    want=2025-11-25
    [ "$asked" = 2025-03-26 ] && want=$asked
    [ "$out" = "initialized $want" ] || fail "asked for \"$asked\", got: $out"
done
echo "versions: an unknown or empty one (or one without handshake) is answered with 2025-11-25, a known older one is echoed"

step "the SDK's default environment, no app running"
# The host itself carries a loader variable and a variable of its own, neither of which it hands on.
LD_PRELOAD=libc.so.6 VORNTIDE_E2E_HOST_SECRET=1 MCP_SERVER_ENV=default agent_start m
grep -qz '^LD_PRELOAD=libc.so.6$' "/proc/${AGENT_PID[m]}/environ" || fail "the host runs without the loader variable: the run proves nothing"
BRIDGE=$(pgrep -P "${AGENT_PID[m]}" -x vorntide) || fail "no bridge under client m"
grep -qz '^DISPLAY=' "/proc/$BRIDGE/environ" && fail "the bridge was given a display: the run proves nothing"
tr '\0' '\n' <"/proc/$BRIDGE/environ" | cut -d= -f1 | sort | tr '\n' ' '
echo "<- all the bridge was started with"
agent_call m 30 duzivo_latest
expect "No Circle & Say captures yet." true
APP_PID=$(app_pid) || fail "no application was started"
E2E_PIDS+=($APP_PID)
grep -qzx "DISPLAY=$DISPLAY" "/proc/$APP_PID/environ" || fail "the app was started on another display"
echo "the app started on $DISPLAY and answered"
grep -qz '^LD_PRELOAD=' "/proc/$APP_PID/environ" && fail "the app was started with the host's LD_PRELOAD"
grep -qz '^VORNTIDE_E2E_HOST_SECRET=' "/proc/$APP_PID/environ" && fail "the app was started with a variable of the host's that is no session's"
echo "the app got the session's variables and nothing else of the host's"

step "each protocol revision, with the newest SDK that speaks it"
out=$(node "$MCP_REVISIONS" "$BIN/vorntide" mcp 2>&1) || fail "revisions: $out"
echo "$out"
for revision in 2026-07-28 2025-11-25 2025-06-18 2025-03-26 2024-11-05; do
    grep -q "^$revision @modelcontextprotocol/client@[^ ]* ok via=[a-z]* negotiated=$revision isError=true text=No Circle & Say captures yet\.$" <<<"$out" \
        || fail "revision $revision: $out"
done
grep -q "^2026-07-28 [^ ]* ok via=discover " <<<"$out" || fail "the newest revision was not discovered: $out"
grep -q "^2025-11-25 @modelcontextprotocol/sdk@[^ ]* ok via=initialize negotiated=2025-11-25 " <<<"$out" || fail "the previous SDK: $out"
grep -q "^2099-01-01 [^ ]* refused UnsupportedProtocolVersionError supported=2026-07-28,2025-11-25,2025-06-18,2025-03-26,2024-11-05$" <<<"$out" \
    || fail "an unknown revision per request: $out"

step "a question the host gives up on"
agent_start a
agent_start b
agent_send a 'begin q duzivo_ask_user {"question":"Which button?","timeout_seconds":120}'
wait_for toast_shown 10 || fail "no question on screen"
shot question-waiting
agent_send a ping
agent_read a 5
[[ $REPLY == pong* ]] || fail "client a: $REPLY"
echo "a ping while the question waits: ${REPLY#pong } ms"
since=$(now_ms)
agent_send a 'cancel q'
gone_ms=$(toast_gone_within 1000 "$since") || { shot question-stayed; fail "the cancelled question stayed on screen"; }
agent_read a 5
[[ $REPLY == "done q error -32001 "* ]] || fail "client a: $REPLY"
shot question-cancelled
echo "cancelled by the host: off the screen in ${gone_ms} ms"

# The next agent asks at once; the host's own time-out (3 s here, 60 s by default) cancels it too.
agent_send b 'begin t/3000 duzivo_ask_user {"question":"And this one?","timeout_seconds":120}'
wait_for toast_shown 5 || fail "the second agent's question is not on screen"
agent_read b 10
since=$(now_ms)
[[ $REPLY == "done t error -32001 "* ]] || fail "client b: $REPLY"
gone_ms=$(toast_gone_within 1000 "$since") || fail "the question the host timed out stayed on screen"
echo "timed out by the host: off the screen ${gone_ms} ms after the host gave up"

# A question waiting when the host quits goes with it; the bridge ends.
agent_send b 'begin w duzivo_ask_user {"question":"Still there?","timeout_seconds":120}'
wait_for toast_shown 5 || fail "the third question is not on screen"
since=$(now_ms)
agent_send b quit
while agent_read b 10; do [[ $REPLY == exit* ]] && break; done
[ "$REPLY" = "exit 0 stderr=0" ] || fail "client b: $REPLY"
gone_ms=$(toast_gone_within 1000 "$since") || fail "the question stayed after its host quit"
echo "host quit: the bridge ended and the question left in ${gone_ms} ms"

step "a 2 MiB request"
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
BRIDGE=$(pgrep -P "${AGENT_PID[a]}" -x vorntide) || fail "no bridge under client a"
before=$(hwm "$BRIDGE")
agent_send a 'pad 2097152 duzivo_latest'
agent_read a 30
[[ $REPLY == "error -32600 "*"Request too large: a message may hold at most 1 MiB." ]] || fail "client a: $REPLY"
echo "answered: $REPLY"
grown=$(( $(hwm "$BRIDGE") - before ))
# No more than the 1 MiB it keeps of any line, and a little room.
[ "$grown" -lt 2048 ] || fail "the bridge grew by $grown kB reading the line"
agent_call a 30 duzivo_latest
expect "No Circle & Say captures yet." true
echo "the next call works; the bridge's peak memory grew by ${grown} kB"
# Just under the limit: the app takes what the bridge took.
agent_send a 'pad 1048000 duzivo_latest'
agent_result a 30
expect "No Circle & Say captures yet." true
echo "a request just under 1 MiB reached the app and was answered"

agent_send a quit
while agent_read a 10; do [[ $REPLY == exit* ]] && break; done
[ "$REPLY" = "exit 0 stderr=0" ] || fail "client a: $REPLY"
agent_send m quit
agent_read m 10
[ "$REPLY" = "exit 0 stderr=0" ] || fail "client m: $REPLY"
echo "PASS agent_host"
