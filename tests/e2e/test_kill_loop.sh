#!/usr/bin/env bash
# Kills the real program with SIGKILL at random moments while it saves (F12,
# File Save through Alt+F then V, or the exit that SIGTERM runs) and writes its
# settings, 200 times on one display. After every kill: the data file holds
# the old or the new text exactly, the settings file parses, at most one side
# file is left, and the next start is not refused.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
RUNS="${KILL_RUNS:-200}"
RANDOM="${KILL_SEED:-4242}"
dat="$(e2e_file .dat)" ini="$(e2e_file .ini)"

# A large text widens the moments in which a write is under way.
head -c 30000 /dev/zero | tr '\0' 'n' >"$dat"
printf '[Scriblet]\nLeftJustify= 0\nWordWrap= 0\n' >"$ini"

# The program's mapped window, polled every 10 ms (empty when none in 5 s).
fast_window() {
  local i id
  for i in $(seq 500); do
    id="$(xdotool search --onlyvisible --pid "$SCRIBLET_PID" --name '^Scriblet$' 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$SCRIBLET_PID" 2>/dev/null || return 0
    sleep 0.01
  done
}

settings_parse() {
  [ "$(head -n1 "$ini")" = "[Scriblet]" ] || return 1
  # Every line is the section or Key=value with a key of the program.
  ! grep -avE '^(\[Scriblet\]|(WordWrap|Height|Width|FontName|FontSize|FontBold|FontItalic|Forecolor|Backcolor|LeftJustify|PrntLines)=.*)$' "$ini" \
    | grep -aq .
}

# One Exit & Save (F12) timed first, unkilled, from the typed key to the
# new text on disk: the late kills spread over twice that, so they reach into the save
# however fast or slow (under the sanitizers, on a loaded machine) it runs.
now_ms() { date +%s%3N; }
old="$(cat "$dat")"
e2e_start
win="$(fast_window)"; [ -n "$win" ] || fail "timing run: no window ($(cat "$E2E_DIR/program.log"))"
xdotool windowfocus "$win" 2>/dev/null || true
began=$(now_ms)
xdotool key --delay 1 ctrl+Home k F12
for i in $(seq 600); do [ "$(cat "$dat")" = "k$old" ] && break; sleep 0.05; done
[ "$(cat "$dat")" = "k$old" ] || fail "timing run: F12 did not save in 30 s"
SPREAD=$((2 * ($(now_ms) - began)))
((SPREAD >= 100)) || SPREAD=100
((SPREAD <= 2000)) || SPREAD=2000
e2e_wait_exit 30
echo "a save took $((SPREAD / 2)) ms; late kills spread over $SPREAD ms"

old="$(cat "$dat")"
state="$HOME/.local/state/scriblet"
counts=(0 0 0) kinds=(F12 AltF-V SIGTERM) changed=0 midwrite=0 offered=0
for run in $(seq "$RUNS"); do
  # A killed run that lived long enough left its typing in the recovery
  # file, which the next start offers back in a box the keys would go to.
  # The loop is about the data file's writes: each run starts without it.
  if ls "$state"/*.recovery >/dev/null 2>&1; then offered=$((offered + 1)); rm -f "$state"/*.recovery; fi
  e2e_start
  win="$(fast_window)"
  [ -n "$win" ] || fail "run $run: start refused or no window ($(cat "$E2E_DIR/program.log"))"
  kind=$((RANDOM % 3)); counts[$kind]=$((counts[$kind] + 1))
  xdotool windowfocus "$win" 2>/dev/null || true
  # One typed key at the start makes the new text differ from the old.
  xdotool key --delay 1 ctrl+Home k 2>/dev/null || true
  case $kind in
    0) xdotool key F12 ;;
    1) xdotool key --delay 5 alt+f v ;;
    2) kill -TERM "$SCRIBLET_PID" 2>/dev/null || true ;;
  esac
  # Half the kills within 10 ms of the request, half within SPREAD ms.
  if ((RANDOM % 2)); then sleep "0.00$((RANDOM % 10))"; else
    late=$(((RANDOM * 32768 + RANDOM) % SPREAD)); sleep "$((late / 1000)).$(printf '%03d' $((late % 1000)))"; fi
  kill -KILL "$SCRIBLET_PID" 2>/dev/null || true
  wait "$SCRIBLET_PID" 2>/dev/null || true

  now="$(cat "$dat")"
  if [ "$now" = "k$old" ]; then
    old="$now"; changed=$((changed + 1))
  elif [ "$now" != "$old" ]; then
    fail "run $run (${kinds[$kind]}): data file is $(stat -c %s "$dat") bytes, neither old nor new"
  fi
  settings_parse || fail "run $run (${kinds[$kind]}): settings do not parse: $(head -c 300 "$ini" | od -c | head)"
  tmps=$(find "$E2E_PROGRAM_DIR" -name '*.tmp' | wc -l)
  [ "$tmps" -le 1 ] || fail "run $run: $tmps side files: $(ls "$E2E_PROGRAM_DIR")"
  midwrite=$((midwrite + tmps))
done
echo "runs: $RUNS (F12 ${counts[0]}, Alt+F V ${counts[1]}, SIGTERM ${counts[2]}); new text saved $changed times, killed inside a write $midwrite times; typing kept for recovery $offered times"
# Both outcomes must have occurred, or the kills missed the saves.
[ "$changed" -gt 0 ] && [ "$changed" -lt "$RUNS" ] || fail "every run ended the same way ($changed saved)"

# A last clean start and exit after all the kills.
e2e_start
win="$(fast_window)"; [ -n "$win" ] || fail "no start after the loop"
kill -TERM "$SCRIBLET_PID"; e2e_wait_exit
[ "$(cat "$dat")" = "$old" ] || fail "the last exit changed the text"
echo "PASS"
