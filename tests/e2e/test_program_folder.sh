#!/usr/bin/env bash
# The program's files follow its folder whatever bytes the folder's name
# holds; notes beside a program whose folder the user cannot write are used
# and taken into the user's data folder.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"

# A folder name that is not valid UTF-8.
odd="$E2E_DIR/$(printf 'caf\xe9-\xff')"
mkdir "$odd"
cp "$E2E_PROGRAM_DIR/scriblet" "$odd/scriblet"
printf 'notes in an odd folder' >"$odd/scriblet.dat"
"$odd/scriblet" >"$E2E_DIR/program.log" 2>&1 &
SCRIBLET_PID=$!
E2E_PIDS+=("$SCRIBLET_PID")
e2e_managed_window >/dev/null
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit
[ "$(cat "$odd/scriblet.dat")" = 'notes in an odd folder' ] || fail "the notes in the odd folder changed"
[ -f "$odd/scriblet.ini" ] || fail "no settings file beside the program: $(ls -A "$odd" "$E2E_DIR" | tr '\n' ' ')"

# A notice about a text kept beside the notes names the odd folder itself,
# the bytes that are not UTF-8 escaped.
"$odd/scriblet" >"$E2E_DIR/program.log" 2>&1 &
SCRIBLET_PID=$!
E2E_PIDS+=("$SCRIBLET_PID")
e2e_focus "$(e2e_window)"
e2e_type_at_end ' typed' || fail "the program did not take the typed text"
printf 'their version' >"$odd/new.dat"
mv "$odd/new.dat" "$odd/scriblet.dat"
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit
notice="$(cat "$HOME"/.local/state/scriblet/*.notices 2>/dev/null | tr '\0' '\n' || true)"
grep -qF "$E2E_DIR/caf\xE9-\xFF/scriblet.dat" <<<"$notice" || fail "the notice does not name the folder: $notice"
grep -q /proc/ <<<"$notice" && fail "the notice names a descriptor: $notice"

# A program folder the user cannot write, holding notes: run as nobody.
ro="$E2E_DIR/installed"
mkdir -m 755 "$ro"
cp "$E2E_PROGRAM_DIR/scriblet" "$ro/scriblet"
printf 'notes beside the program' >"$ro/scriblet.dat"
chmod 644 "$ro/scriblet.dat"
home="$E2E_DIR/nobody-home"
mkdir -m 700 "$home" "$home/run"
chown -R nobody "$home"
chmod 755 "$E2E_DIR"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" \
  "$ro/scriblet" >"$E2E_DIR/program.log" 2>&1 &
SCRIBLET_PID=$!
E2E_PIDS+=("$SCRIBLET_PID")
# Where the notes are kept now is said at start.
message="$(e2e_window '^ +Scriblet$')"
e2e_focus "$message"
xdotool key Return
e2e_managed_window >/dev/null
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit
[ "$(cat "$home/data/scriblet/scriblet.dat" 2>/dev/null)" = 'notes beside the program' ] \
  || fail "the notes beside the program were not taken over: $(cat "$E2E_DIR/program.log")"
[ "$(cat "$ro/scriblet.dat")" = 'notes beside the program' ] || fail "the program folder's notes changed"

# Where the notes cannot be kept at all, the start says so before anything
# is typed: without HOME (the user database's home, /nonexistent, is none),
# and with a data folder the user cannot write.
unwritable="$E2E_DIR/not-yours"
mkdir -m 755 "$unwritable"
rm "$ro/scriblet.dat"
for environment in "-u HOME" "HOME=$home XDG_DATA_HOME=$unwritable"; do
  # shellcheck disable=SC2086 # the words are env's own arguments
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env $environment XDG_RUNTIME_DIR="$home/run" "$ro/scriblet" >"$E2E_DIR/program.log" 2>&1 &
  SCRIBLET_PID=$!
  E2E_PIDS+=("$SCRIBLET_PID")
  # The message comes before the window is managed (shown or minimised).
  said=""
  for i in $(seq 200); do
    if xdotool search --all --onlyvisible --pid "$SCRIBLET_PID" --name '^ +Scriblet$' >/dev/null 2>&1; then
      said=yes
      break
    fi
    for id in $(xdotool search --all --pid "$SCRIBLET_PID" --name '^Scriblet$' 2>/dev/null); do
      xprop -id "$id" WM_STATE 2>/dev/null | grep -q "window state" \
        && fail "$environment: the window came up and nothing said that the notes cannot be kept"
    done
    sleep 0.05
  done
  [ -n "$said" ] || fail "$environment: nothing was said at start"
  kill -TERM "$SCRIBLET_PID"
  e2e_wait_exit
done
echo "PASS"
