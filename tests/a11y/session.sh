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

# a11y_wait_name BUS NAME: waits until NAME has an owner on BUS.
a11y_wait_name() {
  local i
  for i in $(seq 400); do
    dbus-send "$1" --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      "string:$2" 2>/dev/null | grep -q "boolean true" && return 0
    sleep 0.05
  done
  fail "$2 did not start"
}

# The accessibility bus the toolkits find through the session bus, then the
# registry on it.
/usr/libexec/at-spi-bus-launcher >"$E2E_DIR/at-spi-bus.log" 2>&1 &
E2E_PIDS+=($!)
a11y_wait_name --session org.a11y.Bus
address="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress)"
address="${address#"${address%%[![:space:]]*}"}"
[ -n "$address" ] || fail "no accessibility bus address"
/usr/libexec/at-spi2-registryd --use-gnome-session=false >"$E2E_DIR/registry.log" 2>&1 &
E2E_PIDS+=($!)
a11y_wait_name "--bus=$address" org.a11y.atspi.Registry

export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export E2E_DIR E2E_PROGRAM_DIR
export PYTHONPATH="$(dirname "$0")${PYTHONPATH:+:$PYTHONPATH}"
# The system's python: pyatspi comes from Debian's package.
status=0
/usr/bin/python3 "$2" || status=$?
[ $status -eq 0 ] || { echo "--- program output:"; cat "$E2E_DIR/program.log" 2>/dev/null || true; }
exit $status
