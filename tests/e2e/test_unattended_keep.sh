#!/usr/bin/env bash
# Nobody can answer (SIGTERM) and the text must not or cannot go to the data
# file: another program replaced the file, or the program folder was renamed.
# Neither text is lost, and the next start names the place that kept ours.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
export XDG_DATA_HOME="$E2E_DIR/userdata"

# start_and_type TEXT: a start over the base text; TEXT typed at its end.
start_and_type() {
  printf 'base text' >"$(e2e_file .dat)"
  printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
  e2e_start_and_type "$1"
}

# expect_notice: the next start shows a message (where the text was kept)
# before its window.
expect_notice() {
  local box
  e2e_start
  box="$(e2e_window '^     Scriblet$')"
  e2e_focus "$box"
  xdotool key Return
  e2e_focus "$(e2e_window)"
  xdotool key F12
  e2e_wait_exit
}

# Another program replaced the data file: it stays, ours goes beside it.
start_and_type " ours"
printf 'their version' >"$E2E_DIR/new.dat"
mv "$E2E_DIR/new.dat" "$(e2e_file .dat)"
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit
[ "$(cat "$(e2e_file .dat)")" = "their version" ] || fail "the other version was written over"
kept=("$E2E_PROGRAM_DIR"/scriblet.unsaved-*.dat)
[ -f "${kept[0]}" ] || fail "our text was not kept: $(ls "$E2E_PROGRAM_DIR")"
[ "$(cat "${kept[0]}")" = "base text ours" ] || fail "kept copy holds: $(cat "${kept[0]}")"
expect_notice
rm -f "${kept[@]}"

# The program folder renamed under the running program: the user's folder.
start_and_type " moved"
mv "$E2E_PROGRAM_DIR" "$E2E_DIR/app2"
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit
mv "$E2E_DIR/app2" "$E2E_PROGRAM_DIR"
kept=("$XDG_DATA_HOME"/scriblet/scriblet.unsaved-*.dat)
[ -f "${kept[0]}" ] || fail "text not kept in the user's folder: $(ls -R "$XDG_DATA_HOME" 2>&1)"
[ "$(cat "${kept[0]}")" = "base text moved" ] || fail "kept copy holds: $(cat "${kept[0]}")"
[ "$(cat "$(e2e_file .dat)")" = "base text" ] || fail "data file changed"
expect_notice

# Two copies kept in one second each get a name of their own: two unattended
# ends, and two outside versions kept by Save, all at the same second on the
# program's clock.
rm -rf "$XDG_DATA_HOME"
second='2026-03-04 05:06:07'
for run in first second; do
  printf 'base text' >"$(e2e_file .dat)"
  e2e_start_frozen "$second"
  if [ "$run" = second ]; then # the notice of the first end comes first
    box="$(e2e_window '^     Scriblet$')"
    e2e_focus "$box"
    xdotool key Return
  fi
  win="$(e2e_window)"
  e2e_focus "$win"
  e2e_type_at_end " $run" || fail "the program did not take the typed text"
  printf 'their version' >"$E2E_DIR/new.dat"
  mv "$E2E_DIR/new.dat" "$(e2e_file .dat)"
  kill -TERM "$SCRIBLET_PID"
  e2e_wait_exit
done
for run in first second; do
  grep -lx "base text $run" "$E2E_PROGRAM_DIR"/scriblet.unsaved-20260304-050607*.dat >/dev/null \
    || fail "the $run end's text is gone: $(head "$E2E_PROGRAM_DIR"/scriblet.unsaved-*.dat)"
done
rm -f "$E2E_PROGRAM_DIR"/scriblet.unsaved-*.dat
printf 'base text' >"$(e2e_file .dat)"
e2e_start_frozen "$second"
e2e_window '^     Scriblet$' >/dev/null # the second end's notice
e2e_focus "$(e2e_window '^     Scriblet$')"
xdotool key Return
# Save right after another program replaced the file: no question; its
# version is merged into the text and kept among the earlier versions, kept
# because of another computer or program.
for other in one two; do
  win="$(e2e_window)"
  e2e_focus "$win"
  xdotool type --delay 10 "$other"
  printf 'version %s' "$other" >"$E2E_DIR/new.dat"
  mv "$E2E_DIR/new.dat" "$(e2e_file .dat)"
  xdotool key --clearmodifiers alt+f v
  e2e_until 10 grep -q "version $other" "$(e2e_file .dat)" || fail "Save did not write the merged text"
  grep -q "$other.*version\|version.*$other" "$(e2e_file .dat)" || fail "the typed text is not in the file"
  # Both changed the one line: the notice of both texts kept.
  sleep 0.5
  box="$(e2e_shown_message)"
  if [ -n "$box" ]; then
    e2e_focus "$box"
    xdotool key Return
  fi
done
e2e_focus "$(e2e_window)"
xdotool key F12
e2e_wait_exit
for other in one two; do
  grep -lx "version $other" "$XDG_DATA_HOME"/scriblet/versions/*/*-outside-*.dat >/dev/null \
    || fail "the other version $other is not an earlier version: $(ls -R "$XDG_DATA_HOME")"
done
[ -z "$(find "$E2E_PROGRAM_DIR" -name 'scriblet.outside-*')" ] || fail "a copy was kept beside the program"
echo PASS
