# Sourced by scenarios that drive `vorntide mcp` as an agent's host does: installs the pinned MCP SDK
# client (tests/e2e/tools/mcp-client, `npm ci`) into the build folder once per lock file, and sets
# MCP_CLIENT to the script that `node` runs. A failed install fails the scenario: no SDK, no test.
# Needs BIN, E2E_TMP, E2E_USER_HOME and fail() (desktop.sh): npm runs with the user's home, whose
# settings and cache it uses; the install folder is shared by every scenario and benchmark, one npm
# at a time. MCP_REVISIONS: the script that opens each protocol revision with the SDK clients (see
# revisions.mjs). Then the clients as coprocesses (see client.mjs for the lines they take):
#   agent_start NAME            starts client NAME over `vorntide mcp` (MCP_SERVER_ENV=default before it:
#                               the server gets the SDK's default environment); its pid in AGENT_PID[NAME]
#   agent_send NAME LINE        one command line to it
#   agent_read NAME SECONDS     the next line it answers, in $REPLY
#   agent_call NAME SECONDS TOOL [ARGS]   a call and its result: $IS_ERROR, $IMAGES, the text in $MCP_TEXT
#   expect TEXT ISERROR         the last result's text holds TEXT and its error flag is ISERROR
#   app_pid                     the application an agent of this scenario started
mcp_client_install() {
    local source dir
    source="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools/mcp-client" && pwd)"
    dir="$(cd "$BIN/.." && pwd)/e2e-mcp-client"
    command -v node >/dev/null && command -v npm >/dev/null || fail "node and npm are needed (scripts/install-deps.sh)"
    mkdir -p "$dir"
    (
        flock 9
        if ! cmp -s "$source/package-lock.json" "$dir/package-lock.json" || [ ! -d "$dir/node_modules" ]; then
            cp "$source/package.json" "$source/package-lock.json" "$dir/"
            HOME=$E2E_USER_HOME npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error \
                >"$dir/npm-ci.log" 2>&1 || { rm -rf "$dir/node_modules" "$dir/package-lock.json"; exit 1; }
        fi
        # Node resolves the SDK from the script's own folder; a client running meanwhile keeps its copy.
        for script in client.mjs revisions.mjs; do
            cmp -s "$source/$script" "$dir/$script" || { cp "$source/$script" "$dir/.$script" && mv "$dir/.$script" "$dir/$script"; }
        done
    ) 9>"$dir/.lock" || fail "npm ci of the MCP SDK client failed: $(tail -5 "$dir/npm-ci.log")"
    MCP_CLIENT="$dir/client.mjs"
    MCP_REVISIONS="$dir/revisions.mjs"
}

# The application an agent of this scenario started (detached from it): the tray application of ours.
app_pid() {
    local pid
    for pid in $(e2e_own_pids "$BIN/vorntide"); do
        grep -qz -- '--quiet' "/proc/$pid/cmdline" 2>/dev/null || continue
        echo "$pid"
        return 0
    done
    return 1
}

export MCP_IMAGES="$E2E_TMP/images" MCP_TEXT="$E2E_TMP/result.txt"
mkdir -p "$MCP_IMAGES"
declare -A AGENT_IN AGENT_OUT AGENT_PID
agent_start() {
    local fifo_in="$E2E_TMP/$1.in" fifo_out="$E2E_TMP/$1.out"
    mkfifo "$fifo_in" "$fifo_out"
    node "$MCP_CLIENT" "$BIN/vorntide" mcp <"$fifo_in" >"$fifo_out" 2>"$E2E_TMP/$1.err" &
    AGENT_PID[$1]=$!
    E2E_PIDS+=($!)
    exec {AGENT_IN[$1]}>"$fifo_in" {AGENT_OUT[$1]}<"$fifo_out"
    agent_read "$1" 30 && [[ $REPLY == ready* ]] || fail "client $1 did not start: $REPLY $(cat "$E2E_TMP/$1.err")"
}
agent_send() { echo "$2" >&"${AGENT_IN[$1]}"; }
agent_read() { read -r -t "$2" -u "${AGENT_OUT[$1]}" REPLY || fail "client $1 gave no answer in $2 s: $(cat "$E2E_TMP/$1.err")"; }
agent_call() {
    local name=$1 limit=$2
    shift 2
    agent_send "$name" "call $*"
    agent_result "$name" "$limit"
}
agent_result() {  # the result after any progress lines
    while agent_read "$1" "$2"; do
        [[ $REPLY == progress* ]] && continue
        [[ $REPLY == result* ]] || fail "client $1: $REPLY"
        read -r _ IS_ERROR IMAGES <<<"$REPLY"
        return 0
    done
}
expect() {
    grep -qF -- "$1" "$MCP_TEXT" || fail "expected \"$1\" in: $(cat "$MCP_TEXT")"
    [ "$IS_ERROR" = "$2" ] || fail "expected isError $2 for: $(cat "$MCP_TEXT")"
}
