#!/usr/bin/env bash
# Scriblet run as root on notes in a folder others can write: a file another
# user (nobody) plants there under a conflict copy's name is left alone and
# never read into the notes, while a copy the sync engine makes as the user
# is merged as usual (which shows that the program was looking).
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
[ "$(id -u)" -eq 0 ] || fail "needs root: the copy is planted as another user through setpriv"
e2e_setup "$1"
chmod 755 "$E2E_DIR"
chmod 1777 "$E2E_PROGRAM_DIR"
dat="$(e2e_file .dat)"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'first line\r\nsecond line' >"$dat"
chmod 600 "$dat"

e2e_start
win="$(e2e_window)"
e2e_focus "$win"

planted="$E2E_PROGRAM_DIR/scriblet.sync-conflict-20270104-002000-ABCDEFG.dat"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  sh -c "printf 'planted line' >'$planted'" || fail "nobody could not plant the copy"
own="$E2E_PROGRAM_DIR/scriblet.sync-conflict-20270104-002100-HIJKLMN.dat"
printf 'first line\r\nsecond line\r\nfrom the sync engine' >"$own"

# Until one of the two copies is taken in: the user's own leaves the folder
# once the notes hold it; the planted one must never go.
taken_in() { [ ! -e "$own" ] || [ ! -e "$planted" ] || grep -q planted "$dat"; }
e2e_until 60 taken_in || fail "neither conflict copy was taken in"
grep -q 'planted' "$dat" && fail "the planted copy reached the data file: $(cat "$dat")"
[ -e "$planted" ] || fail "the planted copy was moved away"
[ "$(cat "$planted")" = 'planted line' ] || fail "the planted copy was changed"
[ ! -e "$own" ] || fail "the user's own conflict copy was never taken in"
grep -q 'from the sync engine' "$dat" || fail "the own copy's line is not in the notes: $(cat "$dat")"

e2e_focus "$win"
xdotool key F12
e2e_wait_exit
[ "$(cat "$dat")" = "$(printf 'first line\r\nsecond line\r\nfrom the sync engine')" ] \
  || fail "the exit saved '$(cat "$dat")'"
echo PASS
