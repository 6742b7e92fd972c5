#!/usr/bin/env bash
# A print server that accepts the connection and then never answers (a proxy
# in front of the private CUPS server goes silent) at the first Print, in
# Print Setup and while the job is sent (Print and Print Selected): the window
# goes on taking keys, closing and Quick Exit work, a signal saves and ends,
# and the print gives up with "The print service does not answer.".
# The boxes' texts are read as a screen reader reads them, on an
# accessibility bus inside a session bus of the test's own.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  export E2E_SESSION_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
boxtext="$(cd "$(dirname "$0")" && pwd)/boxtext.py"
e2e_setup "$1"
e2e_start_accessibility
e2e_start_print_queue
server="$CUPS_SERVER"
export CUPS_SERVER="$E2E_DIR/proxy.sock"
silent="$E2E_DIR/silent"

# proxy ARGS...: a fresh proxy in front of the server.
PROXY_PID=
proxy() {
  [ -n "$PROXY_PID" ] && { kill "$PROXY_PID" 2>/dev/null || true; wait "$PROXY_PID" 2>/dev/null || true; }
  rm -f "$silent" "$CUPS_SERVER"
  python3 "$PRINT_PROXY" "$CUPS_SERVER" "$server" "$@" &
  PROXY_PID=$!
  E2E_PIDS+=("$PROXY_PID")
  e2e_until 10 test -S "$CUPS_SERVER" || fail "the print proxy did not start"
}

# fresh TEXT: the notes hold TEXT, the page count is known (no trial job).
fresh() {
  printf '[Scriblet]\nLeftJustify= 0\nPrntLines= 59\n' >"$(e2e_file .ini)"
  printf '%s' "$1" >"$(e2e_file .dat)"
}

# no_box_for SECONDS NAME: no window NAME of the program shows meanwhile.
no_box_for() {
  ! e2e_until "$1" xdotool search --all --onlyvisible --pid "$SCRIBLET_PID" --name "$2"
}

# says_not_answering NAME: a box NAME shows "The print service does not
# answer."; it is closed with Return.
says_not_answering() {
  local box
  box="$(e2e_window "$1")"
  e2e_until 10 bash -c "/usr/bin/python3 '$boxtext' $SCRIBLET_PID '$1' | grep -qx 'The print service does not answer\.'" \
    || fail "box '$1' says: $(/usr/bin/python3 "$boxtext" "$SCRIBLET_PID" "$1")"
  e2e_focus "$box"
  xdotool key Return
}

# type_during_wait TEXT: the window takes TEXT while a print waits.
type_during_wait() {
  e2e_focus "$win"
  e2e_type_at_end "$1" 5 || fail "the window did not take keys while the print waited"
}

# exited_within SECONDS: the program ended within SECONDS.
exited_within() {
  e2e_until "$1" bash -c "! kill -0 $SCRIBLET_PID 2>/dev/null" || fail "the program did not end within $1 s"
  wait "$SCRIBLET_PID" 2>/dev/null || true
}

# 1. The first Print: the question for the printers is answered, then the
# printer object is made on a server that has gone silent. The window types
# while it waits; the close button ends it while a second Print waits.
proxy --answer 1
fresh 'first'
e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool key --clearmodifiers ctrl+p
type_during_wait ' typed while waiting'
no_box_for 3 '^     Scriblet$' || fail "the first Print gave up at once"
says_not_answering '^     Scriblet$'
e2e_focus "$win"
xdotool key --clearmodifiers ctrl+p
sleep 1
wmctrl -i -c "$win"
exited_within 5
[ "$(cat "$(e2e_file .dat)")" = 'first typed while waiting' ] \
  || fail "close while printing: data file holds: $(cat "$(e2e_file .dat)")"

# 2. Print Setup on a server silent from the start: the dialog's place says
# so. A signal while it waits saves and ends at once.
proxy --answer 0
fresh 'setup'
e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool key --clearmodifiers alt+f s
no_box_for 3 '^Print Setup$' || fail "Print Setup did not wait for the print service"
says_not_answering '^Print Setup$'
e2e_focus "$win"
xdotool key --clearmodifiers alt+f s
type_during_wait ' and signal'
kill -TERM "$SCRIBLET_PID"
exited_within 2
[ "$(cat "$(e2e_file .dat)")" = 'setup and signal' ] \
  || fail "SIGTERM in Print Setup: data file holds: $(cat "$(e2e_file .dat)")"

# 3. Print and Print Selected: the server goes silent after "Start printing
# now?", while the job is sent. Quick Exit works while Print waits; Print
# Selected gives up, and the window saves and ends with F12.
proxy --silent-file "$silent"
fresh 'job'
e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool key --clearmodifiers ctrl+p
box="$(e2e_window '^     Scriblet$')"
e2e_focus "$box"
touch "$silent"
xdotool key Return
sleep 1
e2e_focus "$win"
xdotool key --clearmodifiers alt+h q
box="$(e2e_window '^     Scriblet$')"   # "Exit without saving current Scriblet data?"
e2e_focus "$box"
xdotool key --clearmodifiers y
exited_within 3
ls "$PRINT_QUEUE_OUTPUT"/job-*.pdf >/dev/null 2>&1 && fail "a job reached the queue through a silent server"

proxy --silent-file "$silent"
fresh 'selected part'
e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool key --clearmodifiers ctrl+Home shift+End
xdotool key --clearmodifiers ctrl+l
box="$(e2e_window '^     Scriblet$')"
e2e_focus "$box"
touch "$silent"
xdotool key Return
type_during_wait ' more'
no_box_for 2 '^     Scriblet$' || fail "Print Selected gave up at once"
says_not_answering '^     Scriblet$'
e2e_focus "$win"
xdotool key F12
exited_within 5
[ "$(cat "$(e2e_file .dat)")" = 'selected part more' ] \
  || fail "F12 after Print Selected: data file holds: $(cat "$(e2e_file .dat)")"
echo PASS
