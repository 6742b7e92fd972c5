#!/usr/bin/env bash
# Real keys into the real program: Insert switches to overwrite and back,
# Ctrl+C / Ctrl+V copy and paste without the Edit menu having been opened,
# the view's own keys (Alt+Backspace undo, Shift+Delete cut, Shift+Insert
# paste, Ctrl+Insert copy, Delete) work under X11, then F12 saves.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'hello world' >"$(e2e_file .dat)"

e2e_start
win="$(e2e_window)"
e2e_focus "$win"
k() { xdotool key --clearmodifiers --delay 40 "$@"; sleep 0.1; }
select_from_home() { k Home; for _ in $(seq "$1"); do k shift+Right; done; }

k ctrl+Home Insert          # overwrite
xdotool type --delay 40 'HEL'
k Insert                    # insert again
xdotool type --delay 40 '-'
sleep 0.1                   # "HEL-lo world"

select_from_home 6          # "HEL-lo"
k ctrl+c End ctrl+v         # "HEL-lo worldHEL-lo"
k alt+BackSpace             # undoes the paste: "HEL-lo world"
select_from_home 3          # "HEL"
k shift+Delete End shift+Insert   # cut, paste at the end: "-lo worldHEL"
select_from_home 3          # "-lo"
k ctrl+Insert Delete End ctrl+v   # copy, delete, paste: " worldHEL-lo"
select_from_home 6          # the primary selection holds " world"
e2e_geometry "$win"
xdotool mousemove $((X + 200)) $((Y + 60)) click 2   # no paste past the Edit menu
sleep 0.2
k F12
e2e_wait_exit

expected=' worldHEL-lo'
[ "$(cat "$(e2e_file .dat)")" = "$expected" ] \
  || fail "data file holds '$(cat "$(e2e_file .dat)")', expected '$expected'"
echo "PASS"
