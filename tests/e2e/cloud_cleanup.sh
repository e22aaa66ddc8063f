#!/usr/bin/env bash
# The stand-in's warm-up and clean-up on the API host: tokens required, marks turned into circled
# lines, the output language echoed, and the scripted token rejection.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"

cloud_start
api="$VORNTIDE_API_URL/api/dovrin"
code=$(curl -s -o /dev/null -w '%{http_code}' "$api/warm")
[ "$code" = 401 ] || fail "warm without a token answered $code"
code=$(curl -s -o /dev/null -w '%{http_code}' -H 'Authorization: Bearer t' "$api/warm")
[ "$code" = 200 ] || fail "warm answered $code"

body='{"segments":[{"text":"look here","start":0,"end":1.2},{"text":"make this red","start":1.2,"end":2.5}],
       "raw":"look heremake this red","marks":[{"n":1,"t":1.5}],"dur":2.5,"vocab":"","lang":"en","output_lang":"en"}'
reply=$(curl -sf -H 'Authorization: Bearer t' -H 'x-vorn-operation-id: 0b0e2b1c-3c39-4a54-9c1e-6a7a1f3f5d11' \
    -H 'Content-Type: application/json' -d "$body" "$api/compose") || fail "compose failed"
text=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["text"])' "$reply")
[ "$text" = $'Look here.\n① Make this red.' ] || fail "compose made '$text'"
python3 - "$reply" <<'PY' || fail "compose reply lacks its fields: $reply"
import json, sys
r = json.loads(sys.argv[1])
assert r["raw"] == "look heremake this red" and isinstance(r["ms"], int)
assert r["output_lang"] == "en" and r["output_status"] == "completed" and r["usable"] is True
PY
grep -q '"x-vorn-operation-id":"0b0e2b1c-3c39-4a54-9c1e-6a7a1f3f5d11"' "$CLOUD_LOG" || fail "log lacks the operation id"

code=$(curl -s -o /dev/null -w '%{http_code}' -d '{}' "$api/compose")
[ "$code" = 401 ] || fail "compose without a token answered $code"
cloud_scenario error-401
reply=$(curl -s -w ' %{http_code}' -H 'Authorization: Bearer t' -d "$body" "$api/compose")
[ "${reply##* }" = 401 ] || fail "error-401 compose answered $reply"
echo "$reply" | grep -q '"reason":"token_revoked"' || fail "401 reply lacks its reason: $reply"
echo "PASS cloud_cleanup"
