#!/usr/bin/env bash
# Through the menus with real keys: Quick Exit answered No keeps the program,
# Yes ends it without writing; Word Wrap and Left Justify survive a restart.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nHeight= 6000\n' >"$(e2e_file .ini)"
printf 'kept' >"$(e2e_file .dat)"
ini_before="$(cat "$(e2e_file .ini)")"

quick_exit() { # $1: the key that answers the question
  xdotool key alt+h
  sleep 0.3
  xdotool key q
  local box
  box="$(e2e_window '^     Scriblet$')"
  e2e_focus "$box"
  xdotool key "$1"
}

e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool type --delay 20 'lost '
quick_exit Return # No is the default
sleep 0.5
kill -0 "$SCRIBLET_PID" || fail "Quick Exit answered No ended the program"
e2e_focus "$win"
quick_exit y
e2e_wait_exit
[ "$(cat "$(e2e_file .dat)")" = kept ] || fail "Quick Exit wrote the data file"
[ "$(cat "$(e2e_file .ini)")" = "$ini_before" ] || fail "Quick Exit wrote the settings"

# Word wrap and left justify, then exit and start again.
e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool key alt+s; sleep 0.3; xdotool key w
sleep 0.3
xdotool key alt+s; sleep 0.3; xdotool key l
sleep 0.3
xdotool key F12
e2e_wait_exit
[ "$(e2e_setting WordWrap)" = "-1" ] || fail "WordWrap stored as '$(e2e_setting WordWrap)'"
[ "$(e2e_setting LeftJustify)" = "-1" ] || fail "LeftJustify stored as '$(e2e_setting LeftJustify)'"

e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool key alt+s; sleep 0.3; xdotool key w  # back to the unwrapped view
sleep 0.3
xdotool key F12
e2e_wait_exit
[ "$(e2e_setting WordWrap)" = " 0" ] || fail "WordWrap did not come back on: '$(e2e_setting WordWrap)'"
[ "$(e2e_setting LeftJustify)" = "-1" ] || fail "LeftJustify lost"
[ "$(cat "$(e2e_file .dat)")" = kept ] || fail "text changed: $(cat "$(e2e_file .dat)")"
echo PASS
