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
echo PASS
