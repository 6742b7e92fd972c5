#!/usr/bin/env bash
# One body of notes on two "computers": two Syncthing engines on this machine
# share one folder, and two Scriblets, each in a program folder and a home of
# its own, keep their data files as links into the two synced folders.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
source "$(dirname "$0")/../../scripts/sync-lib.sh"
e2e_setup "$1"
sync_start_pair

# The engines sync a file both ways, and a side file named as Syncthing's own
# temporary files stays where it is.
printf 'from b' >"$SYNC_B/probe.txt"
printf 'side' >"$SYNC_B/~syncthing~probe.txt.scriblet.tmp"
e2e_until 30 test -f "$SYNC_A/probe.txt" || fail "b's file did not reach a"
[ "$(cat "$SYNC_A/probe.txt")" = "from b" ] || fail "a holds $(cat "$SYNC_A/probe.txt")"
[ ! -e "$SYNC_A/~syncthing~probe.txt.scriblet.tmp" ] || fail "the side file was synced"
rm -f "$SYNC_B/probe.txt" "$SYNC_B/~syncthing~probe.txt.scriblet.tmp"
echo PASS
