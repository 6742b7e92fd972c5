#!/usr/bin/env bash
# Help > About under a real window manager: the About box maps above the
# main window, which leaves the topmost band meanwhile; after OK the main
# window is topmost again, in the same place and size, and the queued Tab
# did not reach the text.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'a note' >"$(e2e_file .dat)"

state() { xprop -id "$1" _NET_WM_STATE; }
about_window() {
  local i id
  for i in $(seq 100); do
    id="$(xdotool search --all --onlyvisible --pid "$SCRIBLET_PID" --name '^About  Scriblet  2\.0' 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "no About box"
}

e2e_start
win="$(e2e_window)"
e2e_focus "$win"
for i in $(seq 40); do state "$win" | grep -q _NET_WM_STATE_ABOVE && break; sleep 0.05; done
state "$win" | grep -q _NET_WM_STATE_ABOVE || fail "main window not topmost at start: $(state "$win")"
before="$(xdotool getwindowgeometry "$win")"

xdotool key --clearmodifiers alt+h
sleep 0.3
xdotool key a
box="$(about_window)"
sleep 0.5
state "$box" | grep -q _NET_WM_STATE_ABOVE || fail "About box not topmost: $(state "$box")"
state "$win" | grep -q _NET_WM_STATE_ABOVE && fail "main window still topmost while the box is open"
[ "$(xdotool getactivewindow)" = "$box" ] || fail "About box does not have the focus"
# The box is centred on the 1024 x 768 screen (its frame may shift it a little).
info="$(xwininfo -id "$box")"
X="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
Y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
WIDTH="$(sed -n 's/.*Width: *//p' <<<"$info")"
HEIGHT="$(sed -n 's/.*Height: *//p' <<<"$info")"
[ $((X + WIDTH / 2 - 512)) -ge -12 ] && [ $((X + WIDTH / 2 - 512)) -le 12 ] || fail "box not centred across: $X $WIDTH"
[ $((Y + HEIGHT / 2 - 384)) -ge -24 ] && [ $((Y + HEIGHT / 2 - 384)) -le 24 ] || fail "box not centred down: $Y $HEIGHT"

xdotool key Return
for i in $(seq 60); do state "$win" | grep -q _NET_WM_STATE_ABOVE && break; sleep 0.05; done
state "$win" | grep -q _NET_WM_STATE_ABOVE || fail "main window not topmost after OK: $(state "$win")"
xdotool search --all --onlyvisible --pid "$SCRIBLET_PID" --name '^About' >/dev/null && fail "About box still shown"
[ "$(xdotool getwindowgeometry "$win")" = "$before" ] || fail "main window moved: $before / $(xdotool getwindowgeometry "$win")"

e2e_focus "$win"
xdotool key F12
e2e_wait_exit
[ "$(cat "$(e2e_file .dat)")" = "a note" ] || fail "the text changed: $(cat "$(e2e_file .dat)")"
echo "PASS"
