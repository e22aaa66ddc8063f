#!/usr/bin/env bash
# Runs ctest in the current build folder with the given arguments. Tests that fail are run once more,
# under a banner naming them, and only a second failure fails the run: CI runs on a loaded machine of
# unknown speed and under sanitizers, where a timed test can lose a race that a real fault would lose
# again. The first failure's output stays in the log, and the names of the tests that passed only on
# the retry go to passed-on-retry.txt in the build folder, which CI prints at its end: a flaky test is
# seen every time.
set -uo pipefail
failed=Testing/Temporary/LastTestsFailed.log
flaky=passed-on-retry.txt
# ctest keeps an earlier run's list of failures when every test passes.
rm -f "$failed" "$flaky"
ctest "$@" && exit 0
[ -s "$failed" ] || exit 1
first=$(cut -d: -f2- "$failed" | sort)
echo "== RETRYING FAILED TESTS ONCE: $(tr '\n' ' ' <<<"$first")"
ctest "$@" --rerun-failed
status=$?
still=
[ "$status" = 0 ] || still=$(cut -d: -f2- "$failed" | sort)
comm -23 <(echo "$first") <(echo "$still") | sed '/^$/d' >"$flaky"
[ -s "$flaky" ] && echo "== PASSED ONLY ON RETRY: $(tr '\n' ' ' <"$flaky")"
exit $status
