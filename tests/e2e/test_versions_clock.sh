#!/usr/bin/env bash
# Versions keep their order whatever the clock says: with a planted version
# named for 31 December 2099 that fills the 4 MB bound, and the clock set back
# half a year, a save still keeps the text it replaces (the newest is never
# pruned) and the planted file, of the older form, counts as the oldest.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
dat="$(e2e_file .dat)"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'one' >"$dat"
versions="$HOME/.local/share/scriblet/versions"

save_typed() { # $1 text typed at the end
  win="$(e2e_window)"
  e2e_focus "$win"
  e2e_type_at_end "$1" || fail "the typed '$1' did not arrive"
  xdotool key alt+f
  sleep 0.3
  xdotool key v
  e2e_until 10 grep -q "$1\$" "$dat" || fail "the save did not write '$1'"
  xdotool key F12
  e2e_wait_exit
}

e2e_start
save_typed ' two'
folder="$(dirname "$(find "$versions" -type f -name '*.dat' | head -n1)")"
[ -d "$folder" ] || fail "the first save kept no version"
head -c $((4 * 1024 * 1024 - 8)) /dev/zero | tr '\0' x >"$folder/20991231-235959-999.dat"
chmod 600 "$folder/20991231-235959-999.dat"

e2e_start_frozen "2026-06-01 12:00:00"
save_typed ' three'
newest="$(find "$folder" -type f -name '*.dat' | sort | tail -n1)"
[ "$(cat "$newest")" = "one two" ] || fail "the version just kept is not the newest: $(ls "$folder")"
case "$(basename "$newest")" in 000002-20260601T*Z-save-7.dat) ;; *) fail "the newest is named $(basename "$newest")" ;; esac
[ ! -e "$folder/20991231-235959-999.dat" ] || fail "the planted version outranked the one just kept: $(ls "$folder")"
echo "PASS"
