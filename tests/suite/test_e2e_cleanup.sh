#!/usr/bin/env bash
# A black-box test that fails while it holds its X server stopped (as
# test_display_loss does to hang the display) still ends: its cleanup
# continues what it stopped before ending it, and leaves nothing running.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  # Only if the cleanup under test left it: the display this test caused.
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill -CONT "$xvfb_pid" 2>/dev/null || true
    kill -KILL "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$dir/stopped_display.sh" <<SCRIPT
source "$here/scripts/e2e-lib.sh"
e2e_setup /bin/true
echo "\$E2E_XVFB_PID" >"$dir/xvfb.pid"
kill -STOP "\$E2E_XVFB_PID"
fail "failing with the display stopped"
SCRIPT

# Bounded far above a cleanup's second or two: only a hang reaches it.
rc=0
timeout 60 bash "$dir/stopped_display.sh" 2>"$dir/stderr" || rc=$?
xvfb_pid="$(cat "$dir/xvfb.pid" 2>/dev/null || true)"
[ -n "$xvfb_pid" ] || fail "the display did not start: $(cat "$dir/stderr")"
[ "$rc" -ne 124 ] || fail "the failing test hung in its cleanup"
[ "$rc" -eq 1 ] || fail "the failing test ended with $rc: $(cat "$dir/stderr")"
grep -q "failing with the display stopped" "$dir/stderr" || fail "the failure was not said"
! kill -0 "$xvfb_pid" 2>/dev/null || fail "the stopped Xvfb was left running"
echo PASS
