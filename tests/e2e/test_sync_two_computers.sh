#!/usr/bin/env bash
# One body of notes on two "computers": two Syncthing engines on this machine
# share one folder, and two Scriblets, each with a program folder and a home
# of its own, keep their data files as links into the two synced folders.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
source "$(dirname "$0")/../../scripts/sync-lib.sh"
e2e_setup "$1"
sync_start_pair

# The engines sync a file, and one named as the program's side files are
# (AtomicFile) stays where it is.
printf 'from b' >"$SYNC_B/probe.txt"
printf 'side' >"$SYNC_B/~syncthing~probe.txt.scriblet-new.tmp"
e2e_until 30 test -f "$SYNC_A/probe.txt" || fail "b's file did not reach a"
[ ! -e "$SYNC_A/~syncthing~probe.txt.scriblet-new.tmp" ] || fail "a side file was synced"
rm -f "$SYNC_B/probe.txt" "$SYNC_B/~syncthing~probe.txt.scriblet-new.tmp"

computer a "$SYNC_A"
computer b "$SYNC_B"
no_conflicts() { ! ls "$SYNC_A" "$SYNC_B" | grep -q 'sync-conflict'; }
same_files() { cmp -s "$SYNC_A/notes.dat" "$SYNC_B/notes.dat"; }

printf 'line one\r\nline two\r\nline three' >"$SYNC_A/notes.dat"
e2e_until 30 test -f "$SYNC_B/notes.dat" || fail "the notes did not reach b"
start a
start b

# Typed and saved on A: B's window shows it, with no restart.
type_at a 1 " typed on a"
save a "typed on a"
e2e_until 30 holds "$SYNC_B/notes.dat" "typed on a" || fail "a's save did not reach b's folder"
e2e_until 30 shows b "line one typed on a" || fail "b's window does not show a's save: $(text b)"

# Different lines on both while the engines are paused: both edits end in
# both windows and both files, and the conflict copy does not stay.
sync_pause
type_at a 1 " and more on a"
save a "and more on a"
sleep 1.1
type_at b 3 " and b"
save b "and b"
sync_resume
for f in "$SYNC_A/notes.dat" "$SYNC_B/notes.dat"; do
  e2e_until 60 holds "$f" "and more on a" || fail "a's edit missing in $f: $(cat "$f")"
  e2e_until 30 holds "$f" "line three and b" || fail "b's edit missing in $f: $(cat "$f")"
done
for name in a b; do
  e2e_until 30 shows "$name" "line one typed on a and more on a" || fail "$name's window lacks a's edit: $(text "$name")"
  shows "$name" "line three and b" || fail "$name's window lacks b's edit: $(text "$name")"
done
e2e_until 30 no_conflicts || fail "conflict copies stay: $(ls "$SYNC_A" "$SYNC_B")"
echo "different lines: merged on both"

# The same line on both, the same way: nothing lost. The copy's changes
# overlap: where a program saw it, it is told (and answered).
sync_pause
type_at a 2 " by a"
save a "line two by a"
sleep 1.1
type_at b 2 " by b"
save b "line two by b"
sync_resume
e2e_until 60 same_files || fail "the files did not meet: $(cat "$SYNC_A/notes.dat") / $(cat "$SYNC_B/notes.dat")"
e2e_until 30 no_conflicts || fail "conflict copies stay: $(ls "$SYNC_A" "$SYNC_B")"
for name in a b; do
  settle "$name" || fail "$name's window does not show its file: $(text "$name"); shown: $(shown "$(pid_of "$name")")"
done
# Each text is in the notes or the earlier versions of one computer at least.
for words in "line two by a" "line two by b"; do
  grep -rqs -- "$words" "$SYNC_A/notes.dat" "$E2E_DIR"/a/home/.local/share/scriblet/versions \
    "$E2E_DIR"/b/home/.local/share/scriblet/versions || fail "'$words' is lost"
done
echo "same line: both kept"

# A hundred saves on A with B's window open, then B's Exit & Save: no
# conflict copy, and B's file holds A's last text.
typed=""
for i in $(seq 100); do
  typed+="$((i % 10))"
  type_at a 3 "$((i % 10))"
  save a "and b$typed\$"
done
e2e_until 60 same_files || fail "b's folder does not hold a's last save"
e2e_focus "$(window b)"
xdotool key F12
SCRIBLET_PID="$PID_b"
e2e_wait_exit 20
sleep 3
same_files || fail "b's exit changed the notes"
holds "$SYNC_B/notes.dat" "and b$typed\$" || fail "b's file lacks a's last text: $(cat "$SYNC_B/notes.dat")"
no_conflicts || fail "conflict copies: $(ls "$SYNC_A" "$SYNC_B")"
echo PASS
