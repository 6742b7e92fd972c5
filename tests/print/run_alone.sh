#!/usr/bin/env bash
# Each print test binary that needs the private queue, run by itself outside
# scripts/print-queue.sh, fails and says what it needs: a pass with nothing
# run would hide that no print was tested.
#   run_alone.sh PRINT_TEST_BINARY...
set -uo pipefail
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
for binary in "$@"; do
  if out="$(env -u CUPS_SERVER -u PRINTER -u LPDEST -u PRINT_QUEUE_OUTPUT -u PRINT_QUEUE_DIR -u PRINT_PROXY \
    HOME="$home" "$binary" -platform offscreen 2>&1)"; then
    echo "FAIL: $(basename "$binary") passed on its own:"; echo "$out"; exit 1
  fi
  grep -q 'print-queue.sh' <<<"$out" || { echo "FAIL: $(basename "$binary") does not say what it needs:"; echo "$out"; exit 1; }
done
echo PASS
