#!/usr/bin/env bash
# First start: minimised with the help window open; exit writes only the
# settings. A second copy beeps, says so above the first, ends, and touches
# nothing; a copy killed with SIGKILL never blocks the next start.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"

e2e_start
win="$(e2e_managed_window)"
help="$(e2e_window 'Scriblet Help')"
for i in $(seq 40); do xprop -id "$win" WM_STATE | grep -q "Iconic" && break; sleep 0.05; done
xprop -id "$win" WM_STATE | grep -q "Iconic" || fail "first start is not minimised: $(xprop -id "$win" WM_STATE)"
[ -e "$(e2e_file .ini)" ] && fail "settings written before exit"

# The second copy, while the first runs.
first_pid="$SCRIBLET_PID"
e2e_start
box="$(e2e_window '^     Scriblet$')"
xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "message not above other windows"
e2e_focus "$box"
xdotool key Return
e2e_wait_exit
[ -e "$(e2e_file .ini)" ] && fail "the second copy wrote the settings"

# Exit the first through its window menu: a right click on the status line,
# then "Close & Save".
SCRIBLET_PID="$first_pid"
wmctrl -i -a "$win" 2>/dev/null || xdotool windowmap "$win"
sleep 0.5
e2e_focus "$win"
e2e_geometry "$win"
xdotool mousemove $((X + 40)) $((Y + HEIGHT - 8)) click 3
sleep 0.5
xdotool key c
e2e_wait_exit
[ -e "$(e2e_file .dat)" ] && fail "an unchanged first run wrote the data file"
grep -q '^Width=' "$(e2e_file .ini)" || fail "no settings after the first exit"
xdotool search --onlyvisible --name 'Scriblet Help' >/dev/null 2>&1 && fail "help window left open"

# Killed: the next start is not refused.
e2e_start
e2e_window >/dev/null
kill -KILL "$SCRIBLET_PID"
wait "$SCRIBLET_PID" 2>/dev/null || true
e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool key F12
e2e_wait_exit
echo PASS
