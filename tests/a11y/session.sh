#!/usr/bin/env bash
# Runs one AT-SPI test of the real program: session.sh PROGRAM TEST.py
# Everything runs inside its own session bus (dbus-run-session) with its own
# accessibility bus and registry, on a private Xvfb with openbox; all of it
# stops when the test ends.
if [ -z "${A11Y_SESSION_BUS:-}" ]; then
  export A11Y_SESSION_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"

e2e_start_accessibility
export E2E_DIR E2E_PROGRAM_DIR
export PYTHONPATH="$(dirname "$0")${PYTHONPATH:+:$PYTHONPATH}"
# The system's python: pyatspi comes from Debian's package.
status=0
/usr/bin/python3 "$2" || status=$?
[ $status -eq 0 ] || { echo "--- program output:"; cat "$E2E_DIR/program.log" 2>/dev/null || true; }
exit $status
