#!/usr/bin/env bash
# The print system's library is opened by its versioned name, libcups.so.2,
# which the runtime package installs, and never through the development link
# libcups.so: one print under LD_DEBUG=files shows what the loader opened.
# Run under scripts/print-queue.sh run: versioned_library.sh PRINT_TEST_BINARY
set -euo pipefail
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/ld" "$1" -platform offscreen \
  'pagination:60 lines, the last without CR LF: all on page 1' >"$dir/out" 2>&1 \
  || { cat "$dir/out"; fail "the print did not pass"; }
grep -q '^PASS   : PrintingTest::pagination(60 lines' "$dir/out" || { cat "$dir/out"; fail "no print ran"; }
opened="$(grep -h 'file=libcups' "$dir"/ld.* || true)"
grep -q 'file=libcups\.so\.2 \[0\];  dynamically loaded by' <<<"$opened" \
  || fail "libcups.so.2 was not opened by its name: ${opened:-nothing of libcups}"
! grep -q 'file=libcups\.so \[' <<<"$opened" || fail "the development link was opened: $opened"
echo PASS
