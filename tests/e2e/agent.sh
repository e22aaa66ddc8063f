#!/usr/bin/env bash
# The agent bridge as an AI agent's host uses it: `vorntide mcp` on stdio, driven by the published MCP
# SDK's client (pinned, installed with npm ci). First raw protocol lines without a display: malformed
# lines, batches and a null id are what no SDK client sends, so plain lines go in there. Then on a desktop, with the tray application not running:
# the first call starts it (in its own session, detached from the agent's output) while signed out, a
# question times out because the trigger cannot capture, and a second question is refused as busy. Signed
# in, a question is answered by a real capture (left Alt held, a box dragged) after a progress
# notification; then the latest capture, the re-capture of its area and the before/after comparison,
# the argument errors, the socket's permissions, the log lines, and masking that fails closed.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/mcp_client.sh"
mcp_client_install
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
shot() { import -window root "$SHOTS/$1.png"; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
export DUZIVO_SHOTS_DIR="$E2E_TMP/figures" DUZIVO_LANG=zh-Hans
mkdir -p "$XDG_CONFIG_HOME/Dovrin"
echo '{"onboarded":true,"flowDone":true}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"
LOG="$XDG_STATE_HOME/Dovrin/point.log"
SOCK="$XDG_DATA_HOME/Dovrin/agent.sock"

# ---- Raw lines, no display: the protocol alone, and a call that cannot start an app answers at once.
RAW="$E2E_TMP/raw"
cat >"$RAW.in" <<'EOF'
{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2024-11-05"}}
{"jsonrpc":"2.0","method":"notifications/initialized"}
{"jsonrpc":"2.0","id":"two","method":"initialize","params":{"protocolVersion":20250618}}
{"jsonrpc":"2.0","id":null,"method":"ping"}
[{"jsonrpc":"2.0","id":9,"method":"ping"}]

not json
{"jsonrpc":"2.0","id":3,"method":"resources/list"}
{"jsonrpc":"2.0","id":4}
{"jsonrpc":"2.0","id":5,"method":"tools/list"}
{"jsonrpc":"2.0","id":6,"method":"tools/call","params":{"name":"duzivo_latest","arguments":{}}}
{"jsonrpc":"2.0","id":10,"method":"server/discover","params":{"_meta":{"io.modelcontextprotocol/protocolVersion":"2026-07-28","io.modelcontextprotocol/clientCapabilities":{}}}}
{"jsonrpc":"2.0","id":11,"method":"tools/call","params":{"name":"duzivo_latest","arguments":{},"_meta":{"io.modelcontextprotocol/protocolVersion":"2026-07-28","io.modelcontextprotocol/clientCapabilities":{}}}}
{"jsonrpc":"2.0","id":12,"method":"tools/list","params":{"_meta":{"io.modelcontextprotocol/protocolVersion":"2099-01-01","io.modelcontextprotocol/clientCapabilities":{}}}}
EOF
started=$(date +%s%N)
env -u DISPLAY "$BIN/vorntide" mcp <"$RAW.in" >"$RAW.out" 2>"$RAW.err"
status=$?
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
[ "$status" = 0 ] || fail "mcp ended with status $status"
[ ! -s "$RAW.err" ] || fail "mcp wrote to stderr: $(head -c 300 "$RAW.err")"
[ "$elapsed_ms" -lt 5000 ] || fail "without a display the call waited ${elapsed_ms} ms instead of failing at once"
python3 - "$RAW.out" <<'EOF' || fail "raw protocol lines: $(cat "$RAW.out")"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
ids = [m["id"] for m in lines]
assert ids == [1, "two", None, 3, 4, 5, 6, 10, 11, 12], ids
init = lines[0]["result"]
assert init["protocolVersion"] == "2024-11-05" and lines[1]["result"]["protocolVersion"] == "2025-11-25"
assert init["serverInfo"]["name"] == "dovrin" and init["capabilities"] == {"tools": {"listChanged": False}}
assert init["instructions"].startswith("Vorn Tide lets the user point at their screen and talk.")
assert lines[2]["result"] == {}
assert lines[3]["error"] == {"code": -32601, "message": "Method not found: resources/list"}
assert lines[4]["error"]["message"] == "Method not found: "
names = [t["name"] for t in lines[5]["result"]["tools"]]
assert names == ["duzivo_latest", "duzivo_ask_user", "duzivo_capture", "duzivo_compare"], names
call = lines[6]["result"]
assert call["isError"] is True and "isn't running and couldn't be opened" in call["content"][0]["text"], call
# The revision without handshake: what we speak, and its members on every result.
discover = lines[7]["result"]
assert discover["supportedVersions"] == ["2026-07-28", "2025-11-25", "2025-06-18", "2025-03-26", "2024-11-05"], discover
assert discover["resultType"] == "complete" and discover["_meta"]["io.modelcontextprotocol/serverInfo"]["name"] == "dovrin"
call = lines[8]["result"]
assert call["resultType"] == "complete" and call["isError"] is True and "isn't running" in call["content"][0]["text"], call
refused = lines[9]["error"]
assert refused["code"] == -32022 and refused["data"] == {"supported": discover["supportedVersions"], "requested": "2099-01-01"}, refused
EOF
echo "raw lines: answered as expected, stderr empty, the display-less call failed in ${elapsed_ms} ms"

# ---- A desktop, the stand-in, an editor with words to point at; no application yet.
desktop_start --tray
cloud_start streaming-only
WAV="$E2E_TMP/speech.wav"
espeak-ng -v en -s 150 -w "$WAV" "please make this button blue" || fail "espeak-ng failed"
export VORNTIDE_AUDIO_WAV="$WAV"
editor_open agent
xdotool type --delay 10 "SAVE BUTTON"
wait_for "grep -q 'content: SAVE BUTTON' '$EDITOR_LOG'" 10 || fail "the editor did not take the text"
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"

step() { echo "[$(date +%T)] $*"; }
step "desktop ready"
# ---- Signed out, no app: the first call starts it.
agent_start a
agent_send a list
agent_read a 30
[ "$REPLY" = 'tools ["duzivo_latest", "duzivo_ask_user", "duzivo_capture", "duzivo_compare"]' ] || fail "tools: $REPLY"
started=$(date +%s%N)
agent_call a 30 duzivo_latest
launch_ms=$(( ($(date +%s%N) - started) / 1000000 ))
expect "No Circle & Say captures yet." true
echo "first call with no app running answered in ${launch_ms} ms"
APP_PID=$(app_pid) || fail "no application was started"
E2E_PIDS+=($APP_PID)
[ "$(readlink /proc/$APP_PID/fd/1)" = /dev/null ] || fail "the app's stdout is $(readlink /proc/$APP_PID/fd/1), not /dev/null"
[ "$(readlink /proc/$APP_PID/fd/2)" = /dev/null ] || fail "the app's stderr is not /dev/null"
[ "$(ps -o sid= -p $APP_PID)" != "$(ps -o sid= -p $$)" ] || fail "the app shares the agent's session"
[ "$(cat /proc/$APP_PID/comm)" = vorntide ] || fail "the app is listed as $(cat /proc/$APP_PID/comm)"
[ "$(stat -c %a "$SOCK")" = 600 ] || fail "agent.sock is $(stat -c %a "$SOCK")"
[ "$(stat -c %a "$(dirname "$SOCK")")" = 700 ] || fail "the socket's folder is $(stat -c %a "$(dirname "$SOCK")")"

# Another user: the folder's mode keeps them out; one let past it (as root's capability does) reaches the
# socket but gets no reply, and the app logs the refusal. Only root can act as another user; the system's
# Python, since root's own may sit where nobody can reach.
other_user() {  # other_user [capability]: connects as nobody, sends a request, prints what came back
    setpriv --reuid=65534 --regid=65534 --clear-groups ${1:+--inh-caps=+$1 --ambient-caps=+$1} /usr/bin/python3 -I -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.settimeout(10)
try:
    s.connect(sys.argv[1])
except PermissionError:
    sys.exit(print("denied"))
try:
    s.sendall(b"{\"tool\":\"duzivo_latest\",\"args\":{}}\n")
    print("reply bytes", len(s.recv(1 << 20)))
except (BrokenPipeError, ConnectionResetError):
    print("reply bytes 0")' "$SOCK"
}
if [ "$(id -u)" = 0 ]; then
    [ "$(other_user)" = denied ] || fail "another user reached the socket through its folder"
    out=$(other_user dac_override) || fail "the other user's client failed: $out"
    [ "$out" = "reply bytes 0" ] || fail "another user's peer got: $out"
    wait_for "grep -q 'AI 终端通道拒绝了别的用户的连接 (uid 65534)$' '$LOG'" 10 || fail "the refusal is not in the log: $(tail -3 "$LOG")"
    echo "another user: kept out by the folder; let past it, closed without a reply and logged"
else
    echo "SKIP the other-user check of the socket: only root can act as another user (the rest of the scenario ran)"
fi

step "signed out: a question"
# A question while signed out: holding the trigger cannot capture, so it times out; a second question
# meanwhile is refused.
wait_for "grep -q 'AI 终端调用 duzivo_latest 没成$' '$LOG'" 10 || fail "no log line for the first call: $(find "$HOME" -name point.log; tail -3 "$LOG")"
agent_send a 'call duzivo_ask_user {"question":"Which button?","timeout_seconds":10}'
wait_for toast_shown 10 || fail "no question on screen"
agent_start b
agent_call b 30 duzivo_ask_user '{"question":"And this one?"}'
expect "Another question is already waiting for the user." true
agent_send b quit
agent_read b 30
[[ $REPLY == "exit 0 stderr=0" ]] || fail "client b: $REPLY"
xdotool mousemove $((X + 1)) $((Y - 16)) keydown Alt_L
wait_for "xdotool search --onlyvisible --name '^Vorn Tide$'" 10 || fail "holding the trigger signed out did not ask to sign in"
shot signed-out-hold
xdotool keyup Alt_L
xdotool search --onlyvisible --name '^Vorn Tide capture$' >/dev/null && fail "a capture started while signed out"
agent_result a 30
expect "The user did not answer within 10 seconds." true
wait_for "! toast_shown" 5 || fail "the question stayed on screen after it timed out"

# The agent quits; the app it started stays.
agent_send a quit
agent_read a 30
[[ $REPLY == "exit 0 stderr=0" ]] || fail "client a: $REPLY"
kill -0 "$APP_PID" 2>/dev/null || fail "the app ended with the agent"
kill "$APP_PID"
wait_for "! kill -0 $APP_PID" 10 || fail "the app did not quit"

step "signed in"
# ---- Signed in: a question answered by a real capture.
cloud_sign_in
agent_start c
agent_send c 'call duzivo_ask_user {"question":"哪个按钮要改成蓝色？","timeout_seconds":90}'
agent_read c 40
[[ $REPLY == progress* ]] || fail "no progress notification while the question waited: $REPLY"
APP_PID=$(app_pid) || fail "the question did not start the app"
E2E_PIDS+=($APP_PID)
toast_shown || fail "the question is not on screen"
shot question-toast
focus_window "$EDITOR_WIN" "the editor"
hold_capture $((X + 1)) $((Y - 16)) 240 40
agent_result c 60
expect "The user answered by pointing at their screen." false
expect "Marks:" false
grep -q "^1: " "$MCP_TEXT" || fail "no mark line: $(cat "$MCP_TEXT")"
[ -n "$IMAGES" ] || fail "the answer carries no figure"
cp $IMAGES "$SHOTS/answer-figure.png"
grep -q '^paste ' "$EDITOR_LOG" && fail "the answering capture was pasted into the editor"

step "answered"
# The latest capture, its area now, and before/after once the screen changed.
agent_call c 20 duzivo_latest
expect "Capture 1 — " false
[ -n "$IMAGES" ] || fail "the latest capture has no figure"
agent_call c 30 duzivo_capture
expect "Current state of the area from capture 1 (" false
[ -n "$IMAGES" ] || fail "the re-capture has no figure"
cp $IMAGES "$SHOTS/recapture.png"
focus_window "$EDITOR_WIN" "the editor"
xdotool key ctrl+a
xdotool type --delay 10 "BLUE SAVE BUTTON NOW"
wait_for "grep -q 'content: BLUE SAVE BUTTON NOW' '$EDITOR_LOG'" 10 || fail "the editor did not change"
agent_call c 30 duzivo_compare
expect "Before = what the user circled " false
expect "Mark 1: changed" false
expect "Whole area: " false
[ -n "$IMAGES" ] || fail "the comparison has no picture"
cp $IMAGES "$SHOTS/side-by-side.png"
cat "$MCP_TEXT"

step "compared"
# Argument errors come back as tool results.
agent_call c 30 nope
expect "Unknown tool nope." true
agent_call c 30 duzivo_latest '{"count":0}'
expect "Invalid count: expected an integer from 1 to 5." true
agent_call c 30 duzivo_capture '{"marks":1}'
expect "Invalid marks: expected a boolean." true
agent_call c 30 duzivo_ask_user '{"question":" \n "}'
expect "question is empty." true
grep -q 'AI 终端调用 nope 没成$' "$LOG" || fail "no log line for the failed call"
grep -q 'AI 终端调用 duzivo_latest$' "$LOG" || fail "no log line for the answered call"

step "masking"
# Masking on: a figure leaves only through the check; without models nothing leaves.
python3 - "$XDG_CONFIG_HOME/Dovrin/prefs.json" <<'EOF'
import json, os, sys
path = sys.argv[1]
prefs = json.load(open(path))
prefs["privacyMaskOptIn"] = True
with open(path + ".new", "w") as out:
    json.dump(prefs, out)
os.replace(path + ".new", path)
EOF
mkdir -p "$E2E_TMP/no-models"
out=$(TESSDATA_PREFIX="$E2E_TMP/no-models" "$BIN/vorntide" --agent-test duzivo_latest 2>"$E2E_TMP/agent-test.err") \
    || fail "--agent-test failed: $(cat "$E2E_TMP/agent-test.err")"
grep -qx 'Image safety check failed; no original image was sent. Please retry.' <<<"$out" && grep -qx 'isError: true' <<<"$out" \
    || fail "without models the agent test answered: $out"
grep -q '^\[图\]' <<<"$out" && fail "without models the agent test sent a figure: $out"
agent_call c 150 duzivo_latest
if [ "$IS_ERROR" = true ]; then
    expect "Image safety check failed; no original image was sent. Please retry." true
    echo "masking on: the app's check failed closed"
else
    expect "Capture 1 — " false
    [ -n "$IMAGES" ] || fail "the masked result lost its figure"
    echo "masking on: a checked figure was sent"
fi

agent_send c quit
agent_read c 30
[[ $REPLY == "exit 0 stderr=0" ]] || fail "client c: $REPLY"

# The settings page hands out the registration: one click copies the command with this executable.
step "settings"
UI() { "$BIN/atspi_ui" "$APP_PID" "$@"; }
shows() { grep -qF -- "$1" <<<"$(UI names 2>/dev/null)"; }
timeout 20 "$BIN/vorntide" || fail "the second launch did not hand over"
wait_for "xdotool search --onlyvisible --name '^Vorn Tide$'" 10 || fail "no main window"
UI press 设置 >/dev/null || fail "no settings tab"
wait_for "shows 给\ AI\ 终端用（MCP）" 10 || fail "no agent section in the settings"
MAIN=$(xdotool search --onlyvisible --name '^Vorn Tide$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$MAIN")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 8 --delay 30 5
[ "$(UI count 复制配置)" = 1 ] || fail "the Cursor row has no copy button"
UI press 复制配置 >/dev/null || fail "cannot press the Cursor row's button"
clipboard() { xclip -selection clipboard -o -t text/plain 2>/dev/null; }
wait_for "clipboard | grep -q mcpServers" 5 || fail "the configuration was not copied: $(clipboard)"
clipboard | python3 -c 'import json,sys; c=json.load(sys.stdin)["mcpServers"]["dovrin"]; assert c["args"] == ["mcp"] and c["command"].endswith("/vorntide"), c' \
    || fail "the copied configuration: $(clipboard)"
wait_for "shows 已复制" 5 || fail "the button did not say it copied"
UI press 复制命令 >/dev/null || fail "cannot press the Claude Code row's button"
wait_for "clipboard | grep -q '^claude mcp add --scope user dovrin -- \".*/vorntide\" mcp$'" 5 || fail "the command was not copied: $(clipboard)"
[ "$(UI count 已复制)" = 1 ] || fail "more than one row says copied"
shot settings-agent
echo "PASS agent"
