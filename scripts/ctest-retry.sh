#!/usr/bin/env bash
# Runs ctest in the current build folder with the given arguments. Tests that fail are run once more,
# under a banner naming them, and only a second failure fails the run: CI runs on a loaded machine of
# unknown speed and under sanitizers, where a timed test can lose a race that a real fault would lose
# again. The first failure's output stays in the log, so a flaky test is still seen.
set -uo pipefail
ctest "$@" && exit 0
failed=Testing/Temporary/LastTestsFailed.log
[ -s "$failed" ] || exit 1
echo "== RETRYING FAILED TESTS ONCE: $(cut -d: -f2 "$failed" | tr '\n' ' ')"
ctest "$@" --rerun-failed
