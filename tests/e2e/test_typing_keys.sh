#!/usr/bin/env bash
# Real keys on a layout with dead keys: accented letters composed by the input
# method overwrite one character each in overwrite mode; Alt with a letter or
# digit types nothing, and the editing keys Qt binds on X11 (Ctrl+K, Ctrl+D,
# Ctrl+U, Ctrl+Backspace, F14 ...) change nothing; then F12 saves.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'abcdef' >"$(e2e_file .dat)"
# Dead keys on the keyboard map, as a layout with them has: the apostrophe
# and grave keys become dead_acute and dead_grave.
xmodmap -e 'keysym apostrophe = dead_acute quotedbl' -e 'keysym grave = dead_grave asciitilde'
[ "$(xmodmap -pke | grep -c dead_acute)" -gt 0 ] || fail "the keyboard map has no dead keys"

e2e_start
win="$(e2e_window)"
e2e_focus "$win"
k() { xdotool key --clearmodifiers --delay 40 "$@"; sleep 0.1; }

k ctrl+Home Insert                              # overwrite
k dead_acute e dead_grave a                     # "éàcdef"
k Insert                                        # insert again
k alt+q alt+1 ctrl+k ctrl+d ctrl+u ctrl+BackSpace ctrl+Delete F14 F20
xdotool type --delay 40 '-'                     # "éà-cdef"
sleep 0.2
k F12
e2e_wait_exit

expected=$'\xc3\xa9\xc3\xa0-cdef'
[ "$(cat "$(e2e_file .dat)")" = "$expected" ] \
  || fail "data file holds '$(cat "$(e2e_file .dat)")', expected '$expected'"
echo "PASS"
