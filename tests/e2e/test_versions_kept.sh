#!/usr/bin/env bash
# What a save, Clear or Quick Exit replaces is kept as an earlier version in
# the user's data folder: Clear then Exit & Save keeps the cleared notes in
# their own bytes, and Undo after Clear brings them back; two saves in one
# second (the clock held still) give two versions; Quick Exit's text is one.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
dat="$(e2e_file .dat)"
versions="$HOME/.local/share/scriblet/versions"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
# Windows-1252 notes: a version keeps these bytes, not a UTF-8 copy.
printf 'caf\xe9 old notes' >"$dat"
cp "$dat" "$E2E_DIR/original"

start_focused() {
  "$@" "$E2E_PROGRAM_DIR/scriblet" >"$E2E_DIR/program.log" 2>&1 &
  SCRIBLET_PID=$!
  E2E_PIDS+=("$SCRIBLET_PID")
  win="$(e2e_window)"
  e2e_focus "$win"
  e2e_until 10 e2e_focused "$win" || fail "the window did not get the focus"
}

# A menu item whose question is answered with y.
menu_yes() { # $1 menu key, $2 item key
  xdotool key "alt+$1"
  sleep 0.3
  xdotool key "$2"
  local box
  box="$(e2e_window '^     Scriblet$')"
  e2e_focus "$box"
  xdotool key y
  e2e_until 10 e2e_focused "$win" || true
}

newest_version() { find "$versions" -type f -name '*.dat' | sort | tail -n1; }

# Clear, Undo, Clear again, Exit & Save.
start_focused
menu_yes f c
xdotool key ctrl+z
e2e_text_is "café old notes" || fail "Undo after Clear did not bring the text back"
menu_yes f c
xdotool key F12
e2e_wait_exit
[ ! -s "$dat" ] || fail "the exit did not save the cleared text"
cmp -s "$(newest_version)" "$E2E_DIR/original" || fail "the cleared notes are not kept byte for byte"
[ "$(find "$versions" -type f | wc -l)" = 1 ] || fail "the cleared text was kept twice: $(ls -R "$versions")"
[ "$(stat -c %a "$(newest_version)")" = 600 ] || fail "a version is open to others"
case "$(newest_version)" in *-clear-*.dat) ;; *) fail "the cleared text is not kept as cleared: $(newest_version)" ;; esac

# Two saves in the same second, the clock held still.
e2e_held_clock "2026-12-24 12:00:00"
start_focused "${E2E_HELD_CLOCK[@]}"
xdotool type --delay 15 'a'
xdotool key alt+f; sleep 0.3; xdotool key v
e2e_until 10 test -s "$dat" || fail "the first save wrote nothing"
xdotool type --delay 15 'b'
xdotool key alt+f; sleep 0.3; xdotool key v
e2e_until 10 grep -q ab "$dat" || fail "the second save wrote nothing"
xdotool key F12
e2e_wait_exit
same_second=("$versions"/*/*-save-*.dat)
[ "$(basename "${same_second[0]}" | cut -d- -f2)" = "$(basename "${same_second[1]}" | cut -d- -f2)" ] ||
  fail "the two saves were not in one second: ${same_second[*]}"
[ "${#same_second[@]}" = 2 ] || fail "two saves in one second kept ${#same_second[@]}: $(ls "$versions"/*)"
[ "$(cat "${same_second[1]}")" = a ] || fail "the second version holds '$(cat "${same_second[1]}")'"

# Quick Exit: the data file stays, the text typed is a version.
start_focused
xdotool key ctrl+End
xdotool type --delay 15 ' quick'
e2e_text_is "ab quick" || fail "the typed text did not arrive"
menu_yes h q
e2e_wait_exit
[ "$(cat "$dat")" = ab ] || fail "Quick Exit wrote the data file"
[ "$(cat "$(newest_version)")" = "ab quick" ] || fail "Quick Exit's text is not kept: $(cat "$(newest_version)")"
case "$(newest_version)" in *-quickexit-*.dat) ;; *) fail "Quick Exit's text is not kept as such: $(newest_version)" ;; esac
echo "PASS"
