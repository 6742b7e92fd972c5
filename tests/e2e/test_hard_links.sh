#!/usr/bin/env bash
# Notes hard-linked into two program folders: two copies ended at the same
# moment (a logout) both keep their text, one in the data file and the other
# beside it. A rewrite in place cut short by a full disk is not finished over
# an edit that another program made through the other link since: both
# versions stay, and the start says where.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
[ "$(id -u)" -eq 0 ] || fail "needs root: the full disk is a small tmpfs mounted here"
e2e_setup "$1"
export XDG_DATA_HOME="$E2E_DIR/userdata"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
other="$E2E_DIR/other"
mkdir "$other"
cp "$E2E_PROGRAM_DIR/scriblet" "$other/"
cp "$(e2e_file .ini)" "$other/"

# start_in DIR TEXT: starts the copy in DIR and types TEXT at the end of its
# notes; prints its process id.
start_in() {
  "$1/scriblet" >"$1/program.log" 2>&1 &
  SCRIBLET_PID=$!
  E2E_PIDS+=("$SCRIBLET_PID")
  local win
  win="$(e2e_window)"
  e2e_focus "$win"
  e2e_type_at_end "$2" || fail "the copy in $1 did not take '$2'"
}

# kept_somewhere TEXT: the data file or a copy kept of it holds TEXT.
kept_somewhere() {
  grep -qlx "$1" "$(e2e_file .dat)" "$E2E_PROGRAM_DIR"/scriblet.unsaved-*.dat "$other"/scriblet.unsaved-*.dat \
    "$XDG_DATA_HOME"/scriblet/scriblet.unsaved-*.dat 2>/dev/null
}

for round in 1 2 3; do
  rm -f "$E2E_PROGRAM_DIR"/scriblet.unsaved-*.dat "$other"/scriblet.unsaved-*.dat "$other/scriblet.dat"
  rm -rf "$XDG_DATA_HOME" "$HOME/.local/state"
  printf 'shared' >"$(e2e_file .dat)"
  ln "$(e2e_file .dat)" "$other/scriblet.dat"
  start_in "$E2E_PROGRAM_DIR" " one"
  first=$SCRIBLET_PID
  start_in "$other" " two"
  second=$SCRIBLET_PID
  kill -TERM "$first" "$second"
  SCRIBLET_PID=$first e2e_wait_exit
  SCRIBLET_PID=$second e2e_wait_exit
  for text in "shared one" "shared two"; do
    kept_somewhere "$text" || fail "round $round: '$text' was lost; the data file holds $(cat "$(e2e_file .dat)")"
  done
done

# A save in place that the disk cannot take: the notes lie on a small tmpfs,
# hard-linked, and the new text needs one page more than is free there.
rm -f "$E2E_PROGRAM_DIR"/scriblet.unsaved-*.dat "$(e2e_file .dat)"
rm -rf "$XDG_DATA_HOME" "$HOME/.local/state"
disk="$E2E_DIR/disk"
mkdir "$disk"
mount -t tmpfs -o size=64k tmpfs "$disk" || fail "cannot mount a small tmpfs"
trap 'umount -l "$disk" 2>/dev/null || true; e2e_cleanup' EXIT
head -c 4000 /dev/zero | tr '\0' 'a' >"$disk/notes.dat"
ln "$disk/notes.dat" "$disk/elsewhere.dat"
ln -s "$disk/notes.dat" "$(e2e_file .dat)"
dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null || true
truncate -s -12288 "$disk/filler" # room for the record of the save (old and new bytes), not the longer file
added="$(head -c 300 /dev/zero | tr '\0' 'b')"
start_in "$E2E_PROGRAM_DIR" "$added"
xdotool key F12
box="$(e2e_window '^     Scriblet$')" # the disk is full
e2e_focus "$box"
xdotool key Return
e2e_until 5 sh -c "! xdotool search --all --onlyvisible --pid $SCRIBLET_PID --name '^     Scriblet\$' >/dev/null" || true
kill -KILL "$SCRIBLET_PID"
wait "$SCRIBLET_PID" 2>/dev/null || true
[ -n "$(find "$disk" -name '*notes.dat*rewrite*')" ] || fail "the save did not stop half-way: $(ls -l "$disk")"
# Another program edits the notes through the other link, with room again.
rm "$disk/filler"
printf 'edited elsewhere' >"$disk/elsewhere.dat"
e2e_start
# That message, and the offer of the text typed before the kill: Escape
# takes the one and declines the other (the text is kept as a version).
said="$(e2e_answer_messages Escape)"
[ "$said" -ge 1 ] || fail "the start did not say that both versions were kept"
e2e_focus "$(e2e_window)"
xdotool key F12
e2e_wait_exit
[ "$(cat "$disk/notes.dat")" = 'edited elsewhere' ] || fail "the other program's edit was written over: $(head -c 60 "$disk/notes.dat")"
kept="$(find "$E2E_PROGRAM_DIR" -name 'scriblet.unsaved-*.dat')"
[ "$(cat "$kept" 2>/dev/null)" = "$(head -c 4000 /dev/zero | tr '\0' 'a')$added" ] \
  || fail "the text of the save was not kept: $(ls -l "$disk" "$E2E_PROGRAM_DIR")"
echo PASS
