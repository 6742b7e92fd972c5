#!/usr/bin/env bash
# Type into the real program, Exit & Save with F12, start again: the text and
# the settings are back.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'first line\r\nsecond' >"$(e2e_file .dat)"

e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 ' plus typed'
xdotool key Return
xdotool type --delay 20 'third'
xdotool key F12
e2e_wait_exit

[ "$(cat "$(e2e_file .dat)")" = "$(printf 'first line\r\nsecond plus typed\r\nthird')" ] \
  || fail "data file holds: $(od -c "$(e2e_file .dat)" | head)"
for key in Height Width Forecolor Backcolor FontName FontSize FontBold FontItalic LeftJustify WordWrap; do
  grep -q "^$key=" "$(e2e_file .ini)" || fail "settings lack $key"
done
[ "$(e2e_setting FontSize)" = " 9.75" ] || fail "FontSize is '$(e2e_setting FontSize)'"
[ "$(e2e_setting Backcolor)" = " 8454143" ] || fail "Backcolor is '$(e2e_setting Backcolor)'"
[ -e "$(e2e_file .bak)" ] && fail "a backup file was written"

before="$(cat "$(e2e_file .ini)")"
e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool key F12
e2e_wait_exit
[ "$(cat "$(e2e_file .dat)")" = "$(printf 'first line\r\nsecond plus typed\r\nthird')" ] || fail "text changed on restart"
[ "$(cat "$(e2e_file .ini)")" = "$before" ] || fail "settings drifted: $(diff <(echo "$before") "$(e2e_file .ini)")"
echo "PASS"
