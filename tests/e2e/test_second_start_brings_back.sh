#!/usr/bin/env bash
# A second start, after its "is already running." message, brings the running
# copy's window back: restored, above the others and active, so that typing
# goes on in it; nothing of the first copy's text or files changes. Under
# openbox without a session bus (the request goes over the socket), under
# mutter with one (over the bus) and under KWin; mutter and KWin only let a
# window come forward that the user asked for, by the second start's time.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_prepare "$1"

BUS_PID=""
# A session bus for the programs (the window managers keep their own).
start_bus() {
  dbus-daemon --session --nofork --address="unix:path=$E2E_DIR/bus" --print-address=3 3>"$E2E_DIR/bus.address" \
    2>/dev/null &
  BUS_PID=$!
  E2E_PIDS+=("$BUS_PID")
  e2e_until 10 test -s "$E2E_DIR/bus.address" || fail "no session bus"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/bus"
}
stop_bus() {
  [ -n "$BUS_PID" ] && { kill "$BUS_PID" 2>/dev/null || true; wait "$BUS_PID" 2>/dev/null || true; }
  BUS_PID=""
  unset DBUS_SESSION_BUS_ADDRESS
}

bus_has_scriblet() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames 2>/dev/null \
    | grep -q '"org\.scriblet\.Scriblet\.Notes_'
}
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: Iconic"; }
shown() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: Normal"; }
active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -qi "$(printf '0x%x' "$1")\$"; }
above() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }

# click_into WINDOW: a click into the window where it is now; true once it
# has the focus (it may still move as its frame comes).
click_into() {
  e2e_geometry "$1"
  xdotool mousemove $((X + 8)) $((Y + 8)) click 1
  e2e_until 1 e2e_focused "$1"
}

# second_start WIN: a second copy says its message, the user answers it, and
# the first copy's WIN comes back.
second_start() {
  local win="$1" first="$SCRIBLET_PID"
  # With a session bus the running copy is found there.
  if [ -n "$BUS_PID" ]; then
    e2e_until 10 bus_has_scriblet || fail "$WM: the running copy is not on the session bus"
  fi
  e2e_start
  local box
  box="$(e2e_window '^     Scriblet$')"
  # The user clicks into the message, then answers it: real input, with the
  # server's times (an activation request without a time, as a test tool
  # sends, is stamped whenever the window manager gets to it, which can be
  # after the answer).
  e2e_until 10 click_into "$box" || fail "$WM: the message does not take the focus"
  xdotool key Return
  e2e_wait_exit
  SCRIBLET_PID="$first"
  e2e_until 10 shown "$win" || fail "$WM: the window did not come back: $(xprop -id "$win" WM_STATE)"
  e2e_until 10 active "$win" || fail "$WM: the window is not active: $(xprop -root _NET_ACTIVE_WINDOW)"
  e2e_until 10 above "$win" || fail "$WM: the window is not above: $(xprop -id "$win" _NET_WM_STATE)"
}

# A running copy with typed text, minimised by the window manager.
typed_then_minimised() {
  rm -f "$E2E_PROGRAM_DIR"/scriblet.*[!p]
  printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
  printf 'a note' >"$(e2e_file .dat)"
  local ini
  ini="$(cat "$(e2e_file .ini)")"
  e2e_start_and_type " more"
  local win
  win="$(e2e_window)"
  xdotool windowminimize "$win"
  e2e_until 10 iconic "$win" || fail "$WM: not minimised"
  second_start "$win"
  # Typing goes on in it, and the text was not touched.
  xdotool type --delay 10 "X"
  xdotool key --clearmodifiers F12
  e2e_wait_exit
  [ "$(cat "$(e2e_file .dat)")" = "a note moreX" ] || fail "$WM: the text is $(cat "$(e2e_file .dat)")"
  [ -e "$(e2e_file .bak)" ] && fail "$WM: a backup was written"
  true
}

for case in "openbox socket" "mutter bus" "kwin socket"; do
  read -r WM via <<<"$case"
  E2E_WM="$WM" e2e_start_display
  [ "$via" = bus ] && start_bus
  typed_then_minimised
  stop_bus
  e2e_stop_display
done

# The first run under openbox: minimised with the help open, no settings
# yet. The second start brings the window back and writes nothing.
WM=openbox
E2E_WM=openbox e2e_start_display
rm -f "$E2E_PROGRAM_DIR"/scriblet.dat "$E2E_PROGRAM_DIR"/scriblet.ini "$E2E_PROGRAM_DIR"/scriblet.bak
e2e_start
win="$(e2e_managed_window)"
e2e_window 'Scriblet Help' >/dev/null
e2e_until 10 iconic "$win" || fail "first run not minimised"
# The first copy's first timer tick, a second after its start, moves the
# focus to its own windows; the second start comes after it, as a user's
# would.
sleep 1.5
second_start "$win"
[ -e "$(e2e_file .ini)" ] && fail "settings written before exit"
[ -e "$(e2e_file .dat)" ] && fail "data file written"
e2e_focus "$win"
xdotool key --clearmodifiers F12
e2e_wait_exit
echo PASS
