#!/usr/bin/env bash
# One running copy per set of notes, whatever the environment of each start:
# with and without XDG_RUNTIME_DIR, through two folders whose data files are
# links to one file, and through a bind mount of the program folder. No lock
# or other file of the program's appears in the temporary folder.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'shared notes' >"$(e2e_file .dat)"
private_tmp="$E2E_DIR/tmp"
mkdir -p -m 1777 "$private_tmp"

# expect_refused DIR [ENV...]: a copy started from DIR says the program is
# already running and ends without touching the notes.
expect_refused() {
  local dir="$1" first="$SCRIBLET_PID"
  shift
  env "$@" "$dir/scriblet" >"$E2E_DIR/second.log" 2>&1 &
  SCRIBLET_PID=$!
  E2E_PIDS+=("$SCRIBLET_PID")
  local box
  box="$(e2e_window '^     Scriblet$')" || fail "a copy from $dir ($*) was not refused"
  e2e_focus "$box"
  xdotool key Return
  e2e_wait_exit
  SCRIBLET_PID="$first"
}

# expect_notes TEXT: the data file holds TEXT (nobody wrote over it).
expect_notes() {
  [ "$(cat "$(e2e_file .dat)")" = "$1" ] || fail "notes changed to: $(cat "$(e2e_file .dat)")"
}

quit_first() {
  e2e_focus "$(e2e_window)"
  xdotool key F12
  e2e_wait_exit
}

# A desktop start, then one from an ssh, su or cron environment.
e2e_start
e2e_window >/dev/null
expect_refused "$E2E_PROGRAM_DIR" -u XDG_RUNTIME_DIR TMPDIR="$private_tmp"
quit_first
expect_notes 'shared notes'
env -u XDG_RUNTIME_DIR TMPDIR="$private_tmp" "$E2E_PROGRAM_DIR/scriblet" >"$E2E_DIR/program.log" 2>&1 &
SCRIBLET_PID=$!
E2E_PIDS+=("$SCRIBLET_PID")
e2e_window >/dev/null
expect_refused "$E2E_PROGRAM_DIR"
quit_first
# (Qt itself may make its private runtime-USER folder there.)
left="$(find "$private_tmp" -iname "*scriblet*")"
[ -z "$left" ] || fail "the program left files in the temporary folder: $left"

# Two program folders whose data files link to one file elsewhere.
mkdir -p "$E2E_DIR/synced" "$E2E_DIR/other"
mv "$(e2e_file .dat)" "$E2E_DIR/synced/notes.dat"
ln -s "$E2E_DIR/synced/notes.dat" "$(e2e_file .dat)"
cp "$E2E_PROGRAM_DIR/scriblet" "$E2E_DIR/other/scriblet"
ln -s ../synced/notes.dat "$E2E_DIR/other/scriblet.dat"
e2e_start
e2e_window >/dev/null
expect_refused "$E2E_DIR/other"
quit_first

# Two notes files in one folder, each linked from a program folder of its
# own: two sets of notes, so both copies run.
printf 'notes a' >"$E2E_DIR/synced/a.dat"
printf 'notes b' >"$E2E_DIR/synced/b.dat"
for folder in first second; do
  mkdir -p "$E2E_DIR/$folder"
  cp "$E2E_PROGRAM_DIR/scriblet" "$(e2e_file .ini)" "$E2E_DIR/$folder/"
done
ln -s ../synced/a.dat "$E2E_DIR/first/scriblet.dat"
ln -s ../synced/b.dat "$E2E_DIR/second/scriblet.dat"
"$E2E_DIR/first/scriblet" >"$E2E_DIR/program.log" 2>&1 &
SCRIBLET_PID=$!
E2E_PIDS+=("$SCRIBLET_PID")
e2e_window >/dev/null
first_pid=$SCRIBLET_PID
"$E2E_DIR/second/scriblet" >"$E2E_DIR/second.log" 2>&1 &
SCRIBLET_PID=$!
E2E_PIDS+=("$SCRIBLET_PID")
e2e_window >/dev/null || fail "the copy for other notes in the same folder was refused"
quit_first
SCRIBLET_PID=$first_pid
quit_first

# The program folder seen through a bind mount (where mounts are allowed).
mkdir -p "$E2E_DIR/bound"
if mount --bind "$E2E_PROGRAM_DIR" "$E2E_DIR/bound" 2>/dev/null; then
  trap 'umount "$E2E_DIR/bound" 2>/dev/null || true; e2e_cleanup' EXIT
  e2e_start
  e2e_window >/dev/null
  expect_refused "$E2E_DIR/bound"
  quit_first
  umount "$E2E_DIR/bound"
fi

# A copy killed with SIGKILL never blocks the next start.
e2e_start
e2e_window >/dev/null
kill -KILL "$SCRIBLET_PID"
wait "$SCRIBLET_PID" 2>/dev/null || true
e2e_start
e2e_window >/dev/null
quit_first
expect_notes 'shared notes'
echo PASS
