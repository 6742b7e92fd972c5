#!/usr/bin/env bash
# One body of notes on three "computers": three Syncthing engines on this
# machine share one folder, and three Scriblets, each with a program folder
# and a home of its own, keep their data files as links into the three
# synced folders. In every case below, each line a computer saved ends in the
# notes on every computer, and no conflict copy is left beside them.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
source "$(dirname "$0")/../../scripts/sync-lib.sh"
e2e_setup "$1"
sync_start a b c
for name in a b c; do
  folder="SYNC_${name^^}"
  computer "$name" "${!folder}"
done

# The three synced files.
notes_files() { echo "$SYNC_A/notes.dat" "$SYNC_B/notes.dat" "$SYNC_C/notes.dat"; }
# no_leftovers: no conflict copy in any folder. An engine's side file is not
# looked at: an engine whose fetch met the file changed meanwhile keeps that
# fetch to reuse, and when the notes arrive by another way it removes the
# file only a day later, whatever it holds.
no_leftovers() { ! find "$SYNC_A" "$SYNC_B" "$SYNC_C" -name '*conflict*' | grep -q .; }
all_same() { cmp -s "$SYNC_A/notes.dat" "$SYNC_B/notes.dat" && cmp -s "$SYNC_A/notes.dat" "$SYNC_C/notes.dat"; }
# every_file_holds LINE...: each computer's notes hold each LINE as a line.
every_file_holds() {
  local file line
  for file in $(notes_files); do
    for line in "$@"; do
      tr -d '\r' <"$file" | grep -qxF -- "$line" || return 1
    done
  done
}
# outcome CASE LINE...: the notes meet on every computer, holding every LINE,
# with nothing left beside them; every running window shows them.
outcome() {
  local what="$1" name pid
  shift
  e2e_until 60 all_same || fail "$what: the files did not meet: $(for f in $(notes_files); do tr '\r\n' '| ' <"$f"; echo; done)"
  e2e_until 60 no_leftovers || fail "$what: left beside the notes: $(ls -la --time-style=+%T.%N "$SYNC_A" "$SYNC_B" "$SYNC_C"; grep -h -i 'notes.dat\|conflict\|puller\|tmp' "$E2E_DIR"/sync/*/log | tail -40)"
  every_file_holds "$@" || fail "$what: a saved line is lost: $(tr '\r\n' '| ' <"$SYNC_A/notes.dat")"
  for name in a b c; do
    pid="PID_$name"
    kill -0 "${!pid}" 2>/dev/null || continue
    settle "$name" || fail "$what: $name's window does not show its file: $(text "$name")"
  done
  all_same || fail "$what: a window's answer changed the notes again"
  every_file_holds "$@" || fail "$what: a saved line is lost after the windows settled"
  echo "$what: every line on every computer ($SECONDS s)"
}
# append NAME WORDS: a new line WORDS at the end of NAME's window.
append() {
  e2e_focus "$(window "$1")"
  xdotool key --clearmodifiers ctrl+End Return
  xdotool type --delay 10 "$2"
}
# put TEXT: another program replaces A's notes with TEXT (\n for CR LF);
# returns once every window shows it.
put() {
  printf "${1//\\n/\\r\\n}" >"$SYNC_A/.new"
  mv "$SYNC_A/.new" "$SYNC_A/notes.dat"
  local name
  for name in a b c; do
    e2e_until 30 shows "$name" "$(printf "$1")" || fail "$name's window does not show the new notes: $(text "$name")"
  done
}
# save_changes NAME: File Save in NAME's window; returns once NAME's synced
# file changed.
save_changes() {
  local folder="SYNC_${1^^}" before
  folder="${!folder}"
  before="$(cksum <"$folder/notes.dat")"
  e2e_focus "$(window "$1")"
  xdotool key --clearmodifiers alt+f
  e2e_until 5 menu_open "$(pid_of "$1")" || fail "the File menu did not open"
  xdotool key v
  changed_from() { [ "$(cksum <"$folder/notes.dat")" != "$1" ]; }
  e2e_until 30 changed_from "$before" || fail "$1's save did not happen"
}
# quit NAME: Exit & Save; returns once the program ended.
quit() {
  e2e_focus "$(window "$1")"
  xdotool key F12
  SCRIBLET_PID="$(pid_of "$1")"
  e2e_wait_exit 20
}

printf 'line one\r\nline two\r\nline three' >"$SYNC_A/notes.dat"
e2e_until 30 test -f "$SYNC_B/notes.dat" -a -f "$SYNC_C/notes.dat" || fail "the notes did not reach b and c"
start a
start b
start c

# Both append, offline: A adds "buy milk", B "call mum"; they meet later.
sync_pause
append a "buy milk"
save a "buy milk"
sleep 1.1
append b "call mum"
save b "call mum"
sync_resume
outcome "both append offline" "buy milk" "call mum" "line three"

# Both append, online: B types a line unsaved when A's appended line
# arrives; B's save writes both.
append b "unsaved on b"
append a "saved on a"
save a "saved on a"
e2e_until 30 shows b "saved on a" || fail "a's line did not reach b's window: $(text b)"
save b "unsaved on b"
outcome "both append online" "saved on a" "unsaved on b" "buy milk" "call mum"

# Restore after a kill: B types unsaved, A's save of another line arrives,
# B is killed and restores its text: A's line stays.
type_at b 2 " typed on b"
sleep 2.5 # the recovery file holds it
type_at a 1 " saved by a"
save a "line one saved by a"
e2e_until 30 holds "$SYNC_B/notes.dat" "saved by a" || fail "a's save did not reach b's folder"
kill -9 "$PID_b"
wait "$PID_b" 2>/dev/null || true
HOME="$E2E_DIR/b/home" "$E2E_DIR/b/scriblet" >"$E2E_DIR/b.log" 2>&1 &
PID_b=$!
E2E_PIDS+=("$PID_b")
SCRIBLET_PID="$PID_b"
# Restore that text? Yes; then the notice of what was merged into it, when
# a's save came after the text's last trip to the recovery file.
[ "$(e2e_answer_messages Return)" -ge 1 ] || fail "b offered nothing back after the kill"
e2e_until 10 shows b "line two typed on b" || fail "b did not restore its text: $(text b)"
shows b "line one saved by a" || fail "the restore dropped a's save: $(text b)"
save b "typed on b"
outcome "restore after a kill" "line one saved by a" "line two typed on b"

# A conflict copy first seen by a computer with no earlier versions and no
# base: A and B save different lines while apart, with no window open; C
# starts afresh once its folder holds the copy, and merges it two-way.
for name in a b c; do quit "$name"; done
rm -rf "$E2E_DIR/c/home" && mkdir -p "$E2E_DIR/c/home"
kill -STOP "$SYNC_PID_A" "$SYNC_PID_B" "$SYNC_PID_C"
sed -i 's/^line one saved by a/line one changed on a/' "$SYNC_A/notes.dat"
sleep 1.1
sed -i 's/^call mum/call mum changed on b/' "$SYNC_B/notes.dat"
kill -CONT "$SYNC_PID_A" "$SYNC_PID_B" "$SYNC_PID_C"
copy_at_c() { ls "$SYNC_C" | grep -q 'sync-conflict'; }
e2e_until 60 copy_at_c || fail "no conflict copy reached c: $(ls -a "$SYNC_A" "$SYNC_B" "$SYNC_C")"
start c
outcome "a copy seen first without a base" "line one changed on a" "call mum changed on b"
start a
start b

# A Dropbox-form copy that changed one line of notes nobody edited.
python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); open(sys.argv[2], "wb").write(d.replace(b"buy milk\r\n", b"buy oat milk\r\n", 1))' \
  "$SYNC_A/notes.dat" "$SYNC_A/.dropbox"
mv "$SYNC_A/.dropbox" "$SYNC_A/notes (Ann's conflicted copy 2027-01-04).dat"
outcome "a Dropbox-form copy" "buy oat milk" "saved on a"

# Repeated and blank lines: A removes one of two equal lines while B adds a
# line before them, apart; then a blank line removed on both beside a line
# added on one.
put 'buy milk\nbuy milk\neggs'
sync_pause
e2e_focus "$(window a)"
xdotool key --clearmodifiers ctrl+Home shift+Down Delete
save_changes a
sleep 1.1
e2e_focus "$(window b)"
xdotool key --clearmodifiers ctrl+Home
xdotool type --delay 10 "bread"
xdotool key --clearmodifiers Return
save b "bread"
sync_resume
outcome "repeated lines" "bread" "buy milk" "eggs"

put 'one\n\ntwo'
sync_pause
e2e_focus "$(window a)"
xdotool key --clearmodifiers ctrl+Home Down Delete
xdotool key --clearmodifiers ctrl+End Return
xdotool type --delay 10 "three"
save a "three"
sleep 1.1
e2e_focus "$(window b)"
xdotool key --clearmodifiers ctrl+Home Down Delete
save_changes b
sync_resume
outcome "blank lines" "one" "two" "three"
echo PASS
