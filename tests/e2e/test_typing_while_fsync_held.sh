#!/usr/bin/env bash
# A key never waits for the disk: with every fsync of the program held for
# 20 s (strace injects the delay), keys typed after the recovery file's write
# has begun still reach the window and its text while that write is held.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'notes' >"$(e2e_file .dat)"
state="$HOME/.local/state/scriblet"

strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=20s \
  "$E2E_PROGRAM_DIR/scriblet" >"$E2E_DIR/program.log" 2>&1 &
tracer=$!
E2E_PIDS+=("$tracer")
e2e_until 30 pgrep -P "$tracer" >/dev/null || fail "the program did not start under strace"
SCRIBLET_PID="$(pgrep -P "$tracer")"
win="$(e2e_window)"
e2e_focus "$win"
e2e_until 10 e2e_focused "$win" || fail "the window did not get the focus"

# The window's picture, to see that the keys reach the screen too.
picture() { import -window "$win" rgb:- 2>/dev/null | md5sum; }

xdotool key --clearmodifiers ctrl+End
xdotool type --delay 15 ' first'
e2e_text_is "notes first" || fail "the first keys did not arrive"
# The recovery file's side file appears once its write has begun; its fsync
# is then held, so the file itself is not there yet.
e2e_until 10 sh -c "ls '$state'/*.recovery.tmp" >/dev/null 2>&1 || fail "the recovery write did not begin"
start=$SECONDS
# The caret blinks: every picture of the window before the keys, over more
# than one blink.
before=""
for i in 1 2 3 4 5 6; do before+="$(picture) "; sleep 0.25; done
new_picture() { [[ "$before" != *"$(picture)"* ]]; }
xdotool type --delay 15 ' second'
e2e_text_is "notes first second" || fail "keys typed while the fsync is held did not reach the text"
e2e_until 10 new_picture || fail "keys typed while the fsync is held did not reach the screen"
ls "$state"/*.recovery >/dev/null 2>&1 && fail "the fsync was not held: the recovery file is already in place"
[ $((SECONDS - start)) -lt 20 ] || fail "the check outlasted the held fsync"

# strace may sit out its delay: both end here.
kill -KILL "$SCRIBLET_PID" "$tracer" 2>/dev/null || true
wait "$tracer" 2>/dev/null || true
echo "PASS"
