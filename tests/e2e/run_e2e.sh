#!/usr/bin/env bash
# Runs the end-to-end tests of the build folder given (real kavel and
# kavel-sim processes over pseudo-terminals, in real time). The protocol
# repeats an unanswered frame every 20 ms, so a machine that stalls a
# program for longer than that (a loaded CI machine, a sanitized build) can
# fail a test the system itself would fail the same way. A test that fails
# is therefore run once more on its own, and fails the run only when it
# fails again. A sanitizer's report anywhere fails the run at once.
set -uo pipefail
build="$1"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
export KAVEL_BIN_DIR="$build/bin"
"$build/bin/test_e2e" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if grep -qE 'Sanitizer|runtime error:' "$out"; then
  echo "run_e2e: a sanitizer reported a fault" >&2
  exit 1
fi
[ "$status" -eq 0 ] && exit 0
# The failed tests' names (Suite.Test, Prefix/Suite.Test/Param) from the summary.
failed="$(sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$out" | sort -u | paste -sd: -)"
[ -n "$failed" ] || exit "$status"
echo "run_e2e: running again on their own: $failed"
"$build/bin/test_e2e" --gtest_filter="$failed" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if grep -qE 'Sanitizer|runtime error:' "$out"; then
  echo "run_e2e: a sanitizer reported a fault" >&2
  exit 1
fi
exit "$status"
