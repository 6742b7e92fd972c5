#!/usr/bin/env bash
# Font, background and text color chosen through the desktop's dialogs with
# real keys survive an exit and a restart.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"

menu() { xdotool key "alt+$1"; sleep 0.3; xdotool key "$2"; }
# basic_color ROW COLUMN: picks a basic color by keys (the dialog offers
# no other). The wells hold red r, green g and blue b as r*255/3, g*255/3,
# b*255/2, in the order b, r, g, filling column by column, six to a column.
basic_color() {
  local box
  box="$(e2e_window '^Select Color$')"
  e2e_focus "$box"
  xdotool key alt+b
  xdotool key --delay 20 Up Up Up Up Up Up Left Left Left Left Left Left Left Left
  [ "$1" -gt 0 ] && xdotool key --delay 20 $(printf 'Down %.0s' $(seq "$1"))
  [ "$2" -gt 0 ] && xdotool key --delay 20 $(printf 'Right %.0s' $(seq "$2"))
  xdotool key space Return
  sleep 0.3
}

e2e_start
win="$(e2e_window)"
e2e_focus "$win"
menu s f
box="$(e2e_window '^Select Font$')"
e2e_focus "$box"
xdotool type --delay 20 'DejaVu Serif'
xdotool key Return
sleep 0.3
e2e_focus "$win"
menu s b
basic_color 2 5 # red 170, green 170, blue 255
e2e_focus "$win"
menu s o
basic_color 3 0 # red 85
e2e_focus "$win"
xdotool key F12
e2e_wait_exit

back=$((0xaa + 256 * 0xaa + 65536 * 0xff))
fore=$((0x55))
[ "$(e2e_setting FontName)" = "DejaVu Serif" ] || fail "FontName '$(e2e_setting FontName)'"
[ "$(e2e_setting FontSize)" = " 9.75" ] || fail "FontSize '$(e2e_setting FontSize)'"
[ "$(e2e_setting Backcolor)" = " $back" ] || fail "Backcolor '$(e2e_setting Backcolor)'"
[ "$(e2e_setting Forecolor)" = " $fore" ] || fail "Forecolor '$(e2e_setting Forecolor)'"

# The next start shows them: the strip left of the text has the background.
before="$(cat "$(e2e_file .ini)")"
e2e_start
win="$(e2e_window)"
sleep 0.5
e2e_geometry "$win"
pixel="$(import -window root -crop "1x1+$((X + 5))+$((Y + 60))" txt:- | tail -n1)"
grep -qi 'AAAAFF' <<<"$pixel" || fail "left strip is $pixel"
e2e_focus "$win"
xdotool key F12
e2e_wait_exit
[ "$(cat "$(e2e_file .ini)")" = "$before" ] || fail "settings changed on the second run"
echo PASS
