#!/usr/bin/env bash
# A key across the minute timer's backup with the disk held up: the program's
# clock runs 720 times fast (its twelfth minute, the backup, comes after a
# second), every fsync is held HOLD seconds (strace injects the delay,
# default 20), and once the backup's write has begun one key is typed; the
# time from the key to the text holding it (read back through the primary
# selection, polled every 10 ms, so up to about 30 ms of it is the reading)
# is printed. Figures only.
#   bench/backupkeys.sh [HOLD]
# SCRIBLET (a built program) replaces this checkout's, to compare two builds.
set -euo pipefail
cd "$(dirname "$0")/.."
HOLD="${1:-20}"

source bench/bench-lib.sh
bench_setup
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'notes' >"$(e2e_file .dat)"
side="$E2E_PROGRAM_DIR/~syncthing~scriblet.bak.scriblet-new.tmp"
lib="$(find /usr/lib -name libfaketimeMT.so.1 2>/dev/null | head -n1)"

DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/no-bus" strace -f -qq -o /dev/null -e trace=fsync \
  -e inject=fsync:delay_enter="${HOLD}s" -E LD_PRELOAD="$lib" -E FAKETIME="+0 x720" \
  "$E2E_PROGRAM_DIR/scriblet" >/dev/null 2>&1 &
tracer=$!
E2E_PIDS+=("$tracer")
e2e_until 30 pgrep -P "$tracer" >/dev/null
SCRIBLET_PID="$(pgrep -P "$tracer")"
win="$(e2e_window)"
e2e_focus "$win"
xdotool key --clearmodifiers ctrl+End
e2e_until 20 test -e "$side" || echo "the backup's write did not begin" >&2
t0=$(date +%s%N)
xdotool key --clearmodifiers x ctrl+shift+Home
until e2e_selection_is "notesx"; do
  sleep 0.01
  [ $(($(date +%s%N) - t0)) -lt $(((HOLD * 3) * 1000000000)) ] || break
done
t1=$(date +%s%N)
echo "key across the backup, fsync held ${HOLD} s: $(((t1 - t0) / 1000000)) ms"
kill -KILL "$SCRIBLET_PID" "$tracer" 2>/dev/null || true
wait "$tracer" 2>/dev/null || true
