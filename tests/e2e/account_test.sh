#!/usr/bin/env bash
# --account-test against the stand-in: a synthetic account registered, confirmed and signed in through
# the web protocol, the service's code rules probed, and signed out again. The password never reaches
# the stand-in's log, and the mode refuses any web host that is not on this machine.
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/cloud.sh"
export QT_QPA_PLATFORM=offscreen
unset DADIDU_DADUZED_ODO

cloud_start
account=$(mktemp -d "$E2E_TMP/account.XXXXXX")
out=$(DADIDU_DADUZED_ODO=$account "$BIN/vorntide" --account-test 2>/dev/null) || fail "account test exited $?: $out"
echo "$out"
head -n1 <<<"$out" | grep -Eqx '测试邮箱 vorn-check-[0-9]+@example\.test' || fail "no address line"
[ "$(grep -c '^✓ ' <<<"$out")" = 10 ] || fail "not ten passing checks"
[ "$(tail -n1 <<<"$out")" = "== 10 项通过, 0 项没过" ] || fail "summary: $(tail -n1 <<<"$out")"
[ ! -e "$account/license_token" ] || fail "the token outlived the sign-out"
[ -s "$account/device_id" ] || fail "no device identity in the account folder"
grep -q '"path":"/v1/register"' "$CLOUD_LOG" || fail "the stand-in saw no registration"
! grep -q 'Brisk-Otters' "$CLOUD_LOG" || fail "the old fixed password was sent"
! grep -Eq '"password":"[^<]' "$CLOUD_LOG" || fail "a password reached the stand-in's log"

# Without an account folder: one line, status 0, no request.
before=$(wc -l <"$CLOUD_LOG")
out=$("$BIN/vorntide" --account-test 2>/dev/null) || fail "exited $? without a folder"
[ "$out" = "先设 DADIDU_DADUZED_ODO=临时目录" ] || fail "without a folder: $out"

# Any web host that is not loopback: status 2, silent, no request anywhere.
set +e
out=$(VORNTIDE_WEB_URL=https://accounts.example.com DADIDU_DADUZED_ODO=$account "$BIN/vorntide" --account-test 2>/dev/null)
rc=$?
set -e
[ "$rc" = 2 ] && [ -z "$out" ] || fail "a remote host gave $rc: $out"
[ "$(wc -l <"$CLOUD_LOG")" = "$before" ] || fail "a refused run sent requests"
echo "account test: ok"
