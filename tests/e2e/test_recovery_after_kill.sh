#!/usr/bin/env bash
# Typing, then SIGKILL at a random moment more than the recovery file's write
# bound after the last key, many rounds: every next start offers exactly the
# text typed until then (Yes restores it), the data file is never written
# behind the user's back, and the exit that finally saves it leaves no
# recovery file.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
RUNS="${RECOVERY_RUNS:-12}"
RANDOM="${RECOVERY_SEED:-1919}"
dat="$(e2e_file .dat)"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'saved ' >"$dat"
state="$HOME/.local/state/scriblet"

# Starts the program; from the second round on, answers the offer with Yes
# (its default) and checks the window shows exactly what was typed.
start_and_restore() {
  e2e_start
  if [ "$1" = offer ]; then
    local box
    box="$(e2e_window '^     Scriblet$')"
    e2e_focus "$box"
    xdotool key Return
  fi
  win="$(e2e_window)"
  e2e_focus "$win"
  e2e_until 10 e2e_focused "$win" || fail "the window did not get the focus"
  e2e_text_is "$expected" || fail "$2: the window shows '$(xclip -o -selection primary 2>/dev/null)', not '$expected'"
}

expected="saved "
for run in $(seq "$RUNS"); do
  start_and_restore "$([ "$run" -gt 1 ] && echo offer)" "run $run"
  word="w$run-$RANDOM "
  xdotool type --delay 15 "$word"
  expected="$expected$word"
  e2e_text_is "$expected" || fail "run $run: the typed '$word' did not arrive"
  # The text goes to disk at most 2 s after typing pauses.
  sleep "$((2 + RANDOM % 2)).$((RANDOM % 10))"
  kill -KILL "$SCRIBLET_PID"
  wait "$SCRIBLET_PID" 2>/dev/null || true
  [ "$(cat "$dat")" = "saved " ] || fail "run $run: the data file was written: $(cat "$dat")"
  ls "$state"/*.recovery >/dev/null 2>&1 || fail "run $run: no recovery file in $state"
  [ "$(stat -c %a "$state")" = 700 ] || fail "the state folder is open to others"
  [ "$(stat -c %a "$state"/*.recovery)" = 600 ] || fail "the recovery file is open to others"
done

start_and_restore offer "last start"
xdotool key F12
e2e_wait_exit
[ "$(cat "$dat")" = "$expected" ] || fail "the exit saved '$(cat "$dat")', not '$expected'"
ls "$state"/*.recovery >/dev/null 2>&1 && fail "the recovery file outlived the save"
echo "PASS ($RUNS rounds)"
