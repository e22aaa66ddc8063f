# Sourced by scenarios that drive `vorntide mcp` as an agent's host does: installs the pinned MCP SDK
# client (tests/e2e/tools/mcp-client, `npm ci`) into the build folder once per lock file, and sets
# MCP_CLIENT to the script that `node` runs. A failed install fails the scenario: no SDK, no test.
# Needs BIN (desktop.sh) and fail(); call it before the scenario moves HOME, whose npm settings it uses.
mcp_client_install() {
    local source dir
    source="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools/mcp-client" && pwd)"
    dir="$(cd "$BIN/.." && pwd)/e2e-mcp-client"
    command -v node >/dev/null && command -v npm >/dev/null || fail "node and npm are needed (scripts/install-deps.sh)"
    mkdir -p "$dir"
    (
        # Scenarios and benchmarks may install at once; one npm at a time in the folder.
        flock 9
        if ! cmp -s "$source/package-lock.json" "$dir/package-lock.json" || [ ! -d "$dir/node_modules" ]; then
            cp "$source/package.json" "$source/package-lock.json" "$dir/"
            npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error \
                >"$dir/npm-ci.log" 2>&1 || { rm -rf "$dir/node_modules" "$dir/package-lock.json"; exit 1; }
        fi
    ) 9>"$dir/.lock" || fail "npm ci of the MCP SDK client failed: $(tail -5 "$dir/npm-ci.log")"
    # Node resolves the SDK from the script's own folder.
    cp "$source/client.mjs" "$dir/client.mjs"
    MCP_CLIENT="$dir/client.mjs"
}
