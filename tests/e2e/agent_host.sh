#!/usr/bin/env bash
# The agent bridge as agent hosts use it, through the MCP SDK's own client. A host that passes only the
# SDK's default environment (no display, no runtime folder) while the app is not running: its first call
# starts the app. A question the host gives up on (cancelled, or timed out by the host itself) leaves the
# screen within a second, a ping in the same session is answered while a question waits, the next
# agent's question goes through right after, and a question left waiting when the host quits goes with
# it. A 10 MB request is answered with an error and the next call works. A protocol version the bridge
# does not speak is answered with one it does.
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
for asked in 2099-01-01 "" 2025-03-26; do
    out=$(node "$MCP_CLIENT" --initialize "$asked" "$BIN/vorntide" mcp 2>&1) || fail "initialize asking \"$asked\": $out"
    want=2025-06-18
    [ "$asked" = 2025-03-26 ] && want=$asked
    [ "$out" = "initialized $want" ] || fail "asked for \"$asked\", got: $out"
done
echo "versions: an unknown or empty one is answered with 2025-06-18, a known older one is echoed"

step "the SDK's default environment, no app running"
MCP_SERVER_ENV=default agent_start m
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

step "a 10 MB request"
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
BRIDGE=$(pgrep -P "${AGENT_PID[a]}" -x vorntide) || fail "no bridge under client a"
before=$(hwm "$BRIDGE")
agent_send a 'pad 10485760 duzivo_latest'
agent_read a 30
[[ $REPLY == "error -32600 "* ]] || fail "client a: $REPLY"
echo "answered: $REPLY"
grown=$(( $(hwm "$BRIDGE") - before ))
# No more than the 4 MiB it keeps of any line, and a little room.
[ "$grown" -lt 6144 ] || fail "the bridge grew by $grown kB reading the line"
agent_call a 30 duzivo_latest
expect "No Circle & Say captures yet." true
echo "the next call works; the bridge's peak memory grew by ${grown} kB"

agent_send a quit
while agent_read a 10; do [[ $REPLY == exit* ]] && break; done
[ "$REPLY" = "exit 0 stderr=0" ] || fail "client a: $REPLY"
agent_send m quit
agent_read m 10
[ "$REPLY" = "exit 0 stderr=0" ] || fail "client m: $REPLY"
echo "PASS agent_host"
