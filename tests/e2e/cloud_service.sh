#!/usr/bin/env bash
# The stand-in cloud service: both hosts answer health, the scenarios change it, the log records requests.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"

cloud_start
[ "$CLOUD_WEB_PORT" != "$CLOUD_API_PORT" ] || fail "web and API hosts share a port"
grep -q "^web http://127.0.0.1:$CLOUD_WEB_PORT$" "$E2E_TMP/cloud.out" || fail "web port not printed"
grep -q "^api http://127.0.0.1:$CLOUD_API_PORT$" "$E2E_TMP/cloud.out" || fail "API port not printed"

for url in "$VORNTIDE_WEB_URL/v1/health" "$VORNTIDE_API_URL/health"; do
    body=$(curl -sf -H 'Authorization: Bearer e2e-token' "$url") || fail "$url did not answer 200"
    [ "$body" = '{"ok":true}' ] || fail "$url answered $body"
done

cloud_scenario health-500
code=$(curl -s -o /dev/null -w '%{http_code}' "$VORNTIDE_WEB_URL/v1/health")
[ "$code" = 500 ] || fail "health-500 answered $code"
cloud_scenario health-not-ok
[ "$(curl -sf "$VORNTIDE_WEB_URL/v1/health")" = '{"ok":false}' ] || fail "health-not-ok did not say ok false"

code=$(curl -s -o /dev/null -w '%{http_code}' "$VORNTIDE_WEB_URL/no/such/path")
[ "$code" = 404 ] || fail "unknown path answered $code"

grep -q '"authorization":"Bearer e2e-token"' "$CLOUD_LOG" || fail "log lacks the Authorization header"
grep -q '"path":"/no/such/path"' "$CLOUD_LOG" || fail "log lacks the unknown request"
echo "PASS cloud_service"
