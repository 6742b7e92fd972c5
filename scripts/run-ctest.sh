#!/usr/bin/env bash
# Runs every test of a build through ctest and lists what skipped itself:
# whole tests (a return code ctest counts as skipped) and cases inside one
# (Qt Test's SKIP, unittest's skipped), which ctest shows as passed.
#   scripts/run-ctest.sh BUILD_DIR [--no-skips]
# --no-skips: anything skipped fails the run, as on CI, where every test can
# run (root, the packages of scripts/deps.sh test).
set -euo pipefail
build="$(cd "$1" && pwd)"
no_skips="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
results="$build/ctest-results.xml"
rm -f "$results"

status=0
# The whole output of every test goes into the results: ctest cuts a passed
# test's output at 1 KiB by default, and a skip can come later.
(cd "$build" && ctest --output-on-failure --no-tests=error -j"$(nproc)" --timeout 300 \
  --test-output-size-passed $((16 << 20)) --output-junit "$results") || status=1
if [ -f "$results" ] && ! python3 "$here/skipped-tests.py" "$results"; then
  if [ "$no_skips" = --no-skips ]; then
    echo "FAILED: the tests above skipped themselves; here every test must run"
    status=1
  fi
fi
exit $status
