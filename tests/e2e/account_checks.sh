#!/usr/bin/env bash
# The account check modes as a caller runs them: the account-switch race check and the isolated
# offline account check, with their refusals.
source "$(dirname "$0")/lib/desktop.sh"
TMP=$E2E_TMP
unset DUZIVO_SWITCH_TEST_PORT
export QT_QPA_PLATFORM=offscreen

# --account-switch-test: a fresh folder and a named loopback port (nothing needs to listen there).
dir=$(mktemp -d "$TMPDIR/switch.XXXXXX")
out=$(DADIDU_DADUZED_ODO=$dir DUZIVO_SWITCH_TEST_PORT=47999 "$BIN/vorntide" --account-switch-test) \
    || fail "switch test exited $?: $out"
expected=$'✓ 旧账户迟到的 401 不清除新账户\n✓ 退出后账户状态已清除\n== 2 项通过, 0 项没过'
[ "$out" = "$expected" ] || fail "switch test printed: $out"
[ ! -e "$dir/license_token" ] || fail "the token survived the sign-out"

for port in 0 65536 abc ""; do
    dir=$(mktemp -d "$TMPDIR/switch.XXXXXX")
    set +e; out=$(DADIDU_DADUZED_ODO=$dir DUZIVO_SWITCH_TEST_PORT=$port "$BIN/vorntide" --account-switch-test); rc=$?; set -e
    [ "$rc" = 1 ] && [ "$out" = "✗ 缺少隔离目录或本机测试端口" ] || fail "port '$port': $rc $out"
done
dir=$(mktemp -d "$TMPDIR/switch.XXXXXX"); touch "$dir/license_token"
set +e; out=$(DADIDU_DADUZED_ODO=$dir DUZIVO_SWITCH_TEST_PORT=47999 "$BIN/vorntide" --account-switch-test); rc=$?; set -e
[ "$rc" = 1 ] && [ "$out" = "✗ 需要全新系统临时目录" ] || fail "a used folder was accepted: $rc $out"

# --isolated-offline-account-check: directly in the temporary folder, named for the check.
tmp=$(cd "$TMPDIR" && pwd -P)
for kind in guest member; do
    dir=$(mktemp -d "$tmp/vorn-offline-account.XXXXXX")
    out=$(DADIDU_DADUZED_ODO=$dir "$BIN/vorntide" --isolated-offline-account-check "$kind") || fail "$kind exited $?: $out"
    [ "$out" = "PASS isolated account: $kind, offline/online/offline" ] || fail "$kind printed: $out"
    if [ "$kind" = member ]; then
        [ "$(cat "$dir/license_token")" = mockup-airgapped-ticket ] || fail "member token not stored"
        [ "$(stat -c %a "$dir/license_token")" = 600 ] || fail "member token is not private"
        grep -Eqx '[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}' "$dir/device_id" || fail "device id: $(cat "$dir/device_id")"
    else
        [ ! -e "$dir/license_token" ] || fail "guest stored a token"
    fi
    rm -rf "$dir"
done
for args in "visitor" ""; do
    dir=$(mktemp -d "$tmp/vorn-offline-account.XXXXXX")
    set +e; out=$(DADIDU_DADUZED_ODO=$dir "$BIN/vorntide" --isolated-offline-account-check $args 2>&1); rc=$?; set -e
    [ "$rc" = 2 ] && [ -z "$out" ] || fail "kind '$args' gave $rc: $out"
    rm -rf "$dir"
done
echo "account checks: ok"
