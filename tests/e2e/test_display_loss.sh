#!/usr/bin/env bash
# The X server goes away under the running program (a dropped ssh -X, a
# logout without a session manager): the text typed since the last save is
# in the data file. A hung X server does not hold up the save of a SIGTERM:
# the text is written before the window is touched.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"

# start_and_type TEXT: a start over the base text; TEXT typed at its end.
start_and_type() {
  printf 'base text' >"$(e2e_file .dat)"
  printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
  e2e_start_and_type "$1"
}

# wait_for_notes TEXT: the data file holds TEXT within a few seconds.
wait_for_notes() {
  local i
  for i in $(seq 200); do
    [ "$(cat "$(e2e_file .dat)")" = "$1" ] && return 0
    sleep 0.05
  done
  fail "data file holds: $(cat "$(e2e_file .dat)")"
}

start_and_type " gone"
kill -KILL "$E2E_XVFB_PID"
e2e_wait_exit
wait_for_notes "base text gone"
grep -q '^WordWrap=' "$(e2e_file .ini)" || fail "settings not written when the display went away"

e2e_start_display
start_and_type " hung"
kill -STOP "$E2E_XVFB_PID"
kill -TERM "$SCRIBLET_PID"
wait_for_notes "base text hung"
kill -CONT "$E2E_XVFB_PID"
e2e_wait_exit
echo PASS
