#!/usr/bin/env bash
# The agent bridge's answer times, measured from the MCP SDK's client over `vorntide mcp`: the first call with
# no application running (it is started by that call), then 50 calls of duzivo_latest against a history
# of 1,000 lines whose newest names a 1920 x 1080 figure: a screen of text written as the app writes its
# figures (8-bit RGBA PNG), then ten clients at once making 200 calls each (2,000 in all: the time of
# every call, the wall time and the clients that failed), the same screen at 16 bits a channel (twice
# the bytes; no capture writes one), then a photo-like worst case far over the byte limit, sent as JPEG.
# Usage: bash benchmarks/agent_latest.sh <build folder>    (prints one line per measure)
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
BUILD=$(cd "${1:?usage: agent_latest.sh <build folder>}" && pwd)
export VORNTIDE_BIN_DIR="$BUILD/bin" VORNTIDE_DATA_DIR="$BUILD/share/vorntide"
source "$(dirname "$0")/../tests/e2e/lib/desktop.sh"
source "$(dirname "$0")/../tests/e2e/lib/cloud.sh"
source "$(dirname "$0")/../tests/e2e/lib/mcp_client.sh"
mcp_client_install
desktop_start
cloud_start
cloud_sign_in "$HOME/.local/share/Dovrin"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" DUZIVO_SHOTS_DIR="$E2E_TMP/figures"
mkdir -p "$XDG_CONFIG_HOME/Dovrin" "$XDG_DATA_HOME/Dovrin/history" "$DUZIVO_SHOTS_DIR"
echo '{"onboarded":true,"flowDone":true}' >"$XDG_CONFIG_HOME/Dovrin/prefs.json"

# The figure: a screen dense with text in four columns (a PNG under the byte limit, sent as it is).
python3 - "$E2E_TMP/text-16.png" <<'EOF'
import random, subprocess, sys
random.seed(3)
words = "save button title larger blue panel settings record screenshot agent capture figure mark said changed area".split()
args = ["convert", "-size", "1920x1080", "gradient:#eef1f5-#c9d3df", "-font", "DejaVu-Sans", "-pointsize", "15"]
for col in range(4):
    x0 = 20 + col * 475
    args += ["-fill", "#fdfdfd", "-draw", f"rectangle {x0},40 {x0 + 455},1060"]
    for row in range(44):
        text = " ".join(random.choice(words) for _ in range(random.randint(4, 9)))
        args += ["-fill", random.choice(["#222", "#444", "#1b5fb8", "#a33"]), "-annotate", f"+{x0 + 12}+{70 + row * 22}", text]
subprocess.run(args + [sys.argv[1]], check=True)
EOF
convert "$E2E_TMP/text-16.png" PNG32:"$DUZIVO_SHOTS_DIR/圈来讲 figure.png"
echo "figure: $(identify -format '%wx%h, %b, %z bits' "$DUZIVO_SHOTS_DIR/圈来讲 figure.png")"
python3 - "$XDG_DATA_HOME/Dovrin/history/history.jsonl" <<'EOF'
import json, sys
with open(sys.argv[1], "w") as out:
    for i in range(1000):
        line = {"time": f"2025-03-14 09.{i // 60 % 60:02d}.{i % 60:02d}", "pasted": f"\n\n图1\n第 {i} 次：把保存按钮改成蓝色，标题再大一号。",
                "place": {"app": "Editor", "title": "main.cpp"}, "marks": [{"n": 1, "t": 0.4, "box": [10, 20, 300, 80], "ocr": "Save"}],
                "screen_pt": [1920, 1080], "crop": [0, 0, 640, 360], "scale": 1, "display": 0, "pts": [[1, 10, 20, 300, 80]]}
        if i == 999:
            line["image"] = "圈来讲 figure.png"
        out.write(json.dumps(line, ensure_ascii=False) + "\n")
EOF

mkfifo "$E2E_TMP/in" "$E2E_TMP/out"
node "$MCP_CLIENT" "$BIN/vorntide" mcp <"$E2E_TMP/in" >"$E2E_TMP/out" 2>"$E2E_TMP/client.err" &
E2E_PIDS+=($!)
exec 7>"$E2E_TMP/in" 8<"$E2E_TMP/out"
read -r -t 10 -u 8 line || fail "the client did not start: $(cat "$E2E_TMP/client.err")"
echo "bench 1 duzivo_latest" >&7
read -r -t 30 -u 8 line || fail "no answer to the first call: $(cat "$E2E_TMP/client.err")"
echo "first call, app not running (launch included): ${line#timing }"
echo "bench 50 duzivo_latest" >&7
read -r -t 120 -u 8 line || fail "no answer to the timed calls: $(cat "$E2E_TMP/client.err")"
echo "duzivo_latest, app running, 1,000 lines, the text screen figure: ${line#timing }"

# Ten agents at once, each its own client and bridge, against the one app.
export MCP_TIMES="$E2E_TMP/times"
: >"$MCP_TIMES"
TEN=()
started=$(date +%s%N)
for i in $(seq 10); do
    echo "bench 200 duzivo_latest" | node "$MCP_CLIENT" "$BIN/vorntide" mcp >"$E2E_TMP/ten-$i.out" 2>"$E2E_TMP/ten-$i.err" &
    TEN+=($!)
done
failed=0
for pid in "${TEN[@]}"; do wait "$pid" || failed=$((failed + 1)); done
wall_ms=$(( ($(date +%s%N) - started) / 1000000 ))
unset MCP_TIMES
python3 - "$E2E_TMP/times" "$wall_ms" "$failed" <<'EOF'
import sys
times = sorted(float(t) for t in open(sys.argv[1]))
pick = lambda q: times[min(len(times) - 1, max(0, round(q * len(times)) - 1))]
print(f"ten clients at once, 200 calls each: n={len(times)} p50={pick(0.5):.1f} p95={pick(0.95):.1f} "
      f"max={times[-1]:.1f} wall={int(sys.argv[2]) / 1000:.1f}s, clients failed: {sys.argv[3]}")
EOF
cp "$E2E_TMP/text-16.png" "$DUZIVO_SHOTS_DIR/圈来讲 figure.png"
echo "figure: $(identify -format '%wx%h, %b, %z bits' "$DUZIVO_SHOTS_DIR/圈来讲 figure.png")"
echo "bench 50 duzivo_latest" >&7
read -r -t 120 -u 8 line || fail "no answer to the timed calls: $(cat "$E2E_TMP/client.err")"
echo "duzivo_latest, app running, 1,000 lines, the text screen at 16 bits: ${line#timing }"
# The worst case: a figure of photo-like content, far over the byte limit: re-encoded as JPEG once, then kept.
convert -size 1920x1080 -seed 7 plasma:fractal "$DUZIVO_SHOTS_DIR/圈来讲 figure.png"
echo "photo figure: $(identify -format '%wx%h, %b' "$DUZIVO_SHOTS_DIR/圈来讲 figure.png")"
echo "bench 50 duzivo_latest" >&7
read -r -t 300 -u 8 line || fail "no answer to the timed calls: $(cat "$E2E_TMP/client.err")"
echo "duzivo_latest, app running, 1,000 lines, the photo figure: ${line#timing }"
echo quit >&7
read -r -t 10 -u 8 line || true
