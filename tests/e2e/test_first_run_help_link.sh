#!/usr/bin/env bash
# The first run starts minimised under a window manager with no task bar
# (plain openbox): the help it opens starts with a "Show the notepad" link,
# and following it (Tab, Return) brings the window back.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
hidden() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; }

e2e_start
help="$(e2e_window '^Scriblet Help$')"
win="$(e2e_managed_window)"
e2e_until 10 hidden "$win" || fail "the first run's window is not minimised"
e2e_focus "$help"
e2e_until 10 e2e_focused "$help" || fail "the help window did not get the focus"
xdotool key --clearmodifiers Tab Return
e2e_until 10 sh -c "! xprop -id $win _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN" \
  || fail "Show the notepad did not bring the window back"
e2e_until 10 sh -c "xdotool search --all --onlyvisible --pid $SCRIBLET_PID --name '^Scriblet\$' | grep -qx $win" \
  || fail "the window is not shown"
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit 20
echo "PASS"
