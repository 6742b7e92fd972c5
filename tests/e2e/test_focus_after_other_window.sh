#!/usr/bin/env bash
# Another program's window, active over the notepad, closes; a click into the
# notepad then gives it the keyboard: the typing and F12 reach it. Under
# xfwm4 (with and without its compositor), which marks the notepad active
# and leaves the keyboard on a window of its own, and under openbox.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_prepare "$1"
for E2E_WM in ${E2E_WMS:-xfwm4 xfwm4c openbox}; do
  export E2E_WM
  e2e_start_display
  printf '[Scriblet]\nHeight= 5003\nWidth= 7001\n' >"$(e2e_file .ini)"
  printf 'base' >"$(e2e_file .dat)"
  e2e_start
  WIN="$(e2e_managed_window)"
  e2e_focus "$WIN"
  e2e_type_at_end " one" || fail "$E2E_WM: typing lost before another window opened"
  for round in 1 2; do
    xmessage -geometry 400x300+60+60 "another program" 2>/dev/null &
    other=$!
    E2E_PIDS+=("$other")
    other_win=""
    e2e_until 10 eval 'other_win="$(xdotool search --onlyvisible --class xmessage 2>/dev/null | head -n1)"; [ -n "$other_win" ]' \
      || fail "$E2E_WM: the other window did not open"
    xdotool windowactivate --sync "$other_win" >/dev/null 2>&1 || true
    e2e_until 5 e2e_focused "$other_win" || fail "$E2E_WM: the other window did not take the focus"
    e2e_end "$other"
    wait "$other" 2>/dev/null || true
    sleep 0.5
    e2e_geometry "$WIN"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 3)) click 1
    e2e_until 3 e2e_focused "$WIN" || fail "$E2E_WM: round $round: a click did not give the notepad the keyboard (focus on $(xdotool getwindowfocus))"
    e2e_type_at_end " two$round" 5 || fail "$E2E_WM: round $round: typed text lost after the click"
  done
  xdotool key F12
  e2e_wait_exit 15
  [ "$(cat "$(e2e_file .dat)")" = "base one two1 two2" ] || fail "$E2E_WM: data file holds: $(cat "$(e2e_file .dat)")"
  e2e_stop_display
  echo "ok $E2E_WM"
done
echo "PASS"
