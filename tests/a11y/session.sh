#!/usr/bin/env bash
# Runs one accessibility test of the real program:
#   session.sh [--orca] PROGRAM TEST.py
# Everything runs inside its own session bus (dbus-run-session) with its own
# accessibility bus and registry, on a private Xvfb with openbox; all of it
# stops when the test ends. With --orca a screen reader runs in the session
# too, its speech written to a file (orca.sh); that session runs under a user
# id of its own (own-user.sh), from a copy of the program and the tests that
# the user can read.
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = --orca ]; then
  export A11Y_ORCA=1
  shift
fi
if [ -n "${A11Y_ORCA:-}" ] && [ -z "${A11Y_OWN_UID:-}" ]; then
  set -euo pipefail
  stage="$(mktemp -d)"
  trap 'rm -rf "$stage"' EXIT
  mkdir -p "$stage/bin" "$stage/tests" "$stage/scripts"
  cp "$1" "$stage/bin/scriblet"
  cp "$(dirname "$1")/scriblet.hlp" "$stage/bin/"
  cp -r "$here" "$stage/tests/a11y"
  cp "$here/../../scripts/e2e-lib.sh" "$here/../../scripts/print-queue.sh" "$here/../../scripts/print-proxy.py" \
    "$stage/scripts/"
  # The leak checker's suppressions, where the user can read them.
  if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]]; then
    cp "${BASH_REMATCH[1]}" "$stage/sanitizer.supp"
    export LSAN_OPTIONS="${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/$stage/sanitizer.supp}"
  fi
  chmod -R a+rX "$stage"
  status=0
  bash "$here/own-user.sh" bash "$stage/tests/a11y/session.sh" "$stage/bin/scriblet" \
    "$stage/tests/a11y/$(basename "$2")" || status=$?
  exit $status
fi
if [ -z "${A11Y_SESSION_BUS:-}" ]; then
  export A11Y_SESSION_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
source "$here/../../scripts/e2e-lib.sh"
e2e_setup "$1"

e2e_start_accessibility
export E2E_DIR E2E_PROGRAM_DIR
export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}"
if [ -n "${A11Y_ORCA:-}" ]; then
  source "$here/orca.sh"
  orca_start
fi
# The system's python: pyatspi comes from Debian's package.
status=0
/usr/bin/python3 "$2" || status=$?
[ $status -eq 0 ] || { echo "--- program output:"; cat "$E2E_DIR/program.log" 2>/dev/null || true; }
[ $status -eq 0 ] || [ -z "${A11Y_ORCA:-}" ] || orca_report
exit $status
