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

# computer NAME FOLDER: a program folder and a home for NAME, its data file
# a link to FOLDER/notes.dat.
computer() {
  local dir="$E2E_DIR/$1"
  mkdir -p "$dir/home"
  cp "$E2E_PROGRAM_DIR/scriblet" "$dir/"
  printf '[Scriblet]\nLeftJustify= 0\n' >"$dir/scriblet.ini"
  ln -s "$2/notes.dat" "$dir/scriblet.dat"
}
computer a "$SYNC_A"
computer b "$SYNC_B"

# start NAME: starts NAME's program; its process id in PID_<NAME>.
start() {
  HOME="$E2E_DIR/$1/home" "$E2E_DIR/$1/scriblet" >"$E2E_DIR/$1.log" 2>&1 &
  E2E_PIDS+=($!)
  printf -v "PID_$1" '%s' $!
  SCRIBLET_PID=$!
  e2e_window >/dev/null
}

# window NAME: the main window of NAME's program.
window() {
  local pid="PID_$1"
  SCRIBLET_PID="${!pid}"
  e2e_window
}

# text NAME: prints the text NAME's window holds (CR LF as LF), read back
# through the primary selection; the caret ends at the end.
text() {
  e2e_focus "$(window "$1")"
  xdotool key --clearmodifiers ctrl+End ctrl+shift+Home
  sleep 0.2
  xclip -o -selection primary 2>/dev/null | tr -d '\r'
  xdotool key --clearmodifiers ctrl+End
}

# shows NAME WORDS: NAME's window holds WORDS.
shows() { [[ "$(text "$1")" == *"$2"* ]]; }

# type_at NAME LINE WORDS: types WORDS at the end of line LINE of NAME's
# window; save NAME: File Save.
type_at() {
  e2e_focus "$(window "$1")"
  xdotool key --clearmodifiers ctrl+Home
  local i
  for i in $(seq 2 "$2"); do xdotool key --clearmodifiers Down; done
  xdotool key --clearmodifiers End
  xdotool type --delay 10 "$3"
}
# save NAME WORDS: File Save in NAME's window; returns once NAME's synced
# file holds WORDS (the menu opens before its key is pressed).
save() {
  local folder="SYNC_${1^^}" pid="PID_$1"
  e2e_focus "$(window "$1")"
  xdotool key --clearmodifiers alt+f
  e2e_until 5 menu_open "${!pid}" || fail "the File menu did not open"
  xdotool key v
  e2e_until 30 holds "${!folder}/notes.dat" "$2" \
    || fail "$1's save did not happen: $(tr '\r\n' '  ' <"${!folder}/notes.dat"); shown: $(shown "${!pid}")"
}
# shown PID: the names of the program's windows in sight.
shown() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null); do
    printf '[%s] ' "$(xdotool getwindowname "$id" 2>/dev/null)"
  done
}
# menu_open PID: a menu of the program is shown.
menu_open() { [ "$(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null | wc -l)" -gt 1 ]; }

# holds FILE WORDS: FILE holds WORDS.
holds() { grep -q -- "$2" "$1" 2>/dev/null; }
no_conflicts() { ! ls "$SYNC_A" "$SYNC_B" | grep -q 'sync-conflict'; }
same_files() { cmp -s "$SYNC_A/notes.dat" "$SYNC_B/notes.dat"; }

# pid_of NAME: the process id of NAME's program.
pid_of() {
  local pid="PID_$1"
  echo "${!pid}"
}
# asking NAME: NAME's program shows a message.
asking() { xdotool search --all --onlyvisible --pid "$(pid_of "$1")" --name '^     Scriblet$' >/dev/null 2>&1; }
# settled NAME: NAME's program shows no message and its window the text of
# its synced file.
settled() {
  local folder="SYNC_${1^^}"
  ! asking "$1" && [[ "$(text "$1")" == "$(tr -d '\r' <"${!folder}/notes.dat")" ]]
}
# settle NAME: each message NAME's program shows (a version set aside, told
# when the program comes to look at it, which may be well after the engines
# are done) is answered with Return, until the program stays settled for 2 s.
settle() {
  local i
  for i in $(seq 60); do
    if asking "$1"; then
      answer "$1" Return
      echo "answered a message of $1's" >&2
      sleep 0.5
    elif settled "$1" && sleep 2 && settled "$1"; then
      return 0
    else
      sleep 0.5
    fi
  done
  return 1
}

# answer NAME KEY: the message NAME's program shows is answered with KEY.
answer() {
  local pid="PID_$1" box
  SCRIBLET_PID="${!pid}"
  box="$(e2e_window '^     Scriblet$')"
  e2e_focus "$box"
  xdotool key --clearmodifiers "$2"
}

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
