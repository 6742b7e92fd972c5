#!/usr/bin/env bash
# Under a real window manager: the window is above others, opens centred at
# its stored outer size, gives the size back unchanged over restarts, and an
# exit while maximised keeps the last normal size.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nHeight= 6001\nWidth= 9007\n' >"$(e2e_file .ini)"

outer() { # prints "x y w h" of the window with its frame
  local id="$1" ext
  ext="$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  read -r l r t b <<<"$ext"
  local info x y w h
  info="$(xwininfo -id "$id")"
  x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
  y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
  w="$(sed -n 's/.*Width: *//p' <<<"$info")"
  h="$(sed -n 's/.*Height: *//p' <<<"$info")"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

has_state() { xprop -id "$win" _NET_WM_STATE | grep -q "$1"; }
inner_is() {
  local info
  info="$(xwininfo -id "$win")"
  grep -q "Width: $1\$" <<<"$info" && grep -q "Height: $2\$" <<<"$info"
}

start_and_resize() { # the user gives the window another size; sets win, w, h
  e2e_start
  win="$(e2e_window)"
  e2e_until 10 has_state _NET_WM_STATE_ABOVE || fail "not above after the start"
  xdotool windowsize "$win" 700 500
  e2e_until 10 inner_is 700 500 || fail "the window did not take the user's size"
  read -r x y w h <<<"$(outer "$win")"
}

for run in 1 2 3; do
  e2e_start
  win="$(e2e_window)"
  e2e_until 10 has_state _NET_WM_STATE_ABOVE || fail "run $run: not above"
  read -r x y w h <<<"$(outer "$win")"
  [ "$w" -eq $((9007 / 15)) ] && [ "$h" -eq $((6001 / 15)) ] || fail "run $run: outer size ${w}x$h"
  [ $((x - (1024 - w) / 2)) -le 1 ] && [ $((x - (1024 - w) / 2)) -ge -1 ] || fail "run $run: not centred across (x=$x)"
  [ $((y - (768 - h) / 2)) -le 1 ] && [ $((y - (768 - h) / 2)) -ge -1 ] || fail "run $run: not centred down (y=$y)"
  e2e_focus "$win"
  xdotool key F12
  e2e_wait_exit
  [ "$(e2e_setting Height)" = " 6001" ] || fail "run $run: Height drifted to '$(e2e_setting Height)'"
  [ "$(e2e_setting Width)" = " 9007" ] || fail "run $run: Width drifted to '$(e2e_setting Width)'"
done

# A stored size too small to show the menu bar and a line (or no number at
# all) is refused as the window manager's refusal is: the design size,
# centred, a message, and the design size stored again at the exit.
for stored in 'Height= 0|Width= 1' 'Height= 15|Width= nan' 'Height= 1e300|Width= 9007'; do
  printf '[Scriblet]\n%s\n' "${stored//|/$'\n'}" >"$(e2e_file .ini)"
  e2e_start
  said="$(e2e_answer_messages Return)"
  expected=2
  [ "$stored" = 'Height= 1e300|Width= 9007' ] && expected=1
  [ "$said" = "$expected" ] || fail "$stored: $said messages, not one for each refused key"
  win="$(e2e_window)"
  e2e_until 10 has_state _NET_WM_STATE_ABOVE || fail "$stored: not above"
  read -r x y w h <<<"$(outer "$win")"
  expected_w=$((6636 / 15))
  [ "$stored" = 'Height= 1e300|Width= 9007' ] && expected_w=$((9007 / 15))
  [ "$w" -eq "$expected_w" ] && [ "$h" -eq $((3792 / 15)) ] || fail "$stored: outer size ${w}x$h"
  [ $((x - (1024 - w) / 2)) -le 1 ] && [ $((x - (1024 - w) / 2)) -ge -1 ] || fail "$stored: not centred (x=$x)"
  e2e_focus "$win"
  xdotool key F12
  e2e_wait_exit
  [ "$(e2e_setting Height)" = " 3792" ] || fail "$stored: Height stored as '$(e2e_setting Height)'"
done
printf '[Scriblet]\nHeight= 6001\nWidth= 9007\n' >"$(e2e_file .ini)"

# A size the user chose, then an exit while maximised: nothing of it is
# stored; the size stays that of the last exit in the normal state.
start_and_resize
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
e2e_until 10 has_state MAXIMIZED || fail "did not maximise"
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "maximised window not above"
e2e_focus "$win"
xdotool key F12
e2e_wait_exit
[ "$(e2e_setting Height)" = " 6001" ] && [ "$(e2e_setting Width)" = " 9007" ] \
  || fail "maximised exit stored $(e2e_setting Width) x $(e2e_setting Height)"

# The same size and a normal exit: stored as the outer size in twips.
start_and_resize
e2e_focus "$win"
xdotool key F12
e2e_wait_exit
[ "$(e2e_setting Width)" = " $((w * 15))" ] && [ "$(e2e_setting Height)" = " $((h * 15))" ] \
  || fail "user size ${w}x$h stored as $(e2e_setting Width) x $(e2e_setting Height)"
echo PASS
