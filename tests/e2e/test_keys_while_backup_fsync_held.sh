#!/usr/bin/env bash
# The minute timer's backup never holds up a key: with the program's clock
# running 720 times fast (its twelfth minute comes after a second) and every
# fsync held for 20 s (strace injects the delay), keys typed once the
# backup's write has begun still reach the text while that write is held.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
# A loaded data file counts as changed: the twelfth tick writes the backup.
printf 'notes' >"$(e2e_file .dat)"
side="$E2E_PROGRAM_DIR/~syncthing~scriblet.bak.scriblet-new.tmp"
lib="$(find /usr/lib -name libfaketimeMT.so.1 2>/dev/null | head -n1)"
[ -n "$lib" ] || fail "libfaketimeMT.so.1 is missing (scripts/deps.sh test installs faketime)"

# Only the program's clock runs fast, not strace's delay.
DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/no-bus" strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=20s \
  -E LD_PRELOAD="$lib" -E FAKETIME="+0 x720" -E FAKETIME_NO_CACHE=1 \
  -E ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  "$E2E_PROGRAM_DIR/scriblet" >"$E2E_DIR/program.log" 2>&1 &
tracer=$!
E2E_PIDS+=("$tracer")
e2e_until 30 pgrep -P "$tracer" >/dev/null || fail "the program did not start under strace"
SCRIBLET_PID="$(pgrep -P "$tracer")"
# A program held in fsync does not end on SIGTERM: a failure ends both at once.
stop_and_fail() {
  kill -KILL "$SCRIBLET_PID" "$tracer" 2>/dev/null || true
  fail "$1"
}
win="$(e2e_window)"

# The backup's side file appears once its write has begun; its fsync is then
# held, so the backup itself is not there yet.
e2e_until 20 test -e "$side" || stop_and_fail "the backup write did not begin"
start=$SECONDS
e2e_focus "$win"
e2e_until 10 e2e_focused "$win" || stop_and_fail "the window did not get the focus"
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 15 ' typed'
e2e_text_is "notes typed" || stop_and_fail "keys typed while the backup's fsync is held did not reach the text"
[ -e "$(e2e_file .bak)" ] && stop_and_fail "the fsync was not held: the backup is already in place"
[ $((SECONDS - start)) -lt 20 ] || stop_and_fail "the check outlasted the held fsync"

kill -KILL "$SCRIBLET_PID" "$tracer" 2>/dev/null || true
wait "$tracer" 2>/dev/null || true
echo "PASS"
