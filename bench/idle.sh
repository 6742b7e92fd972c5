#!/usr/bin/env bash
# Idle benchmark, side by side on one private Xvfb with openbox: each program
# opens a 32000-byte text in a focused window, gets one key, then sits with
# nobody typing. After SETTLE seconds (default 15: past the caret's 10 s of
# blinking) its wakeups (the voluntary context switches of all its threads,
# from /proc) and CPU time (utime + stime) are counted over SECONDS seconds
# (default 120) and printed per minute, for scriblet, featherpad, mousepad,
# l3afpad and xpad (the peers that are installed; bench/startup.sh installs
# them). Figures only.
#   bench/idle.sh [SECONDS]
# SCRIBLET (a built program) replaces this checkout's, to compare two builds.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_IDLE="${1:-120}"
SETTLE="${SETTLE:-15}"

source bench/bench-lib.sh
bench_setup
session=(); command -v dbus-run-session >/dev/null && session=(dbus-run-session --)

awk 'BEGIN { n = split("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et dolore magna aliqua", w, " ")
  for (i = 1; i <= 400; i++) { s = ""; while (length(s) < 78) s = s w[k++ % n + 1] " "; printf "%s\r\n", substr(s, 1, 78) } }' \
  >"$(e2e_file .dat)"
tr -d '\r' <"$(e2e_file .dat)" >"$E2E_DIR/notes.txt"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"

# counters PID: "<tid> <voluntary switches>" per thread, and "cpu <utime +
# stime in ticks>".
counters() {
  local t
  for t in /proc/"$1"/task/*; do
    awk -v t="${t##*/}" '/^voluntary_ctxt_switches/ {print t, $2}' "$t/status" 2>/dev/null || true
  done
  awk '{print "cpu", $14 + $15}' /proc/"$1"/stat
}

# measure NAME COMMAND...: starts the program, focuses its window, types a
# key, waits SETTLE s, then counts SECONDS_IDLE s.
measure() {
  local name="$1" pid win before after ticks
  shift
  "${session[@]}" "$@" >/dev/null 2>&1 &
  local launcher=$!
  E2E_PIDS+=("$launcher")
  # The program itself (under the session bus, a child of it) and its window.
  local comm
  comm="$(basename "$1" | cut -c1-15)"
  pid="" win=""
  for _ in $(seq 200); do
    pid="$(pgrep -n -x "$comm" || true)"
    [ -n "$pid" ] && win="$(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)"
    [ -n "$win" ] && break
    sleep 0.05
  done
  [ -n "$win" ] || { echo "| $name | no window | |"; kill -- "$launcher" 2>/dev/null; return 0; }
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --clearmodifiers End
  sleep "$SETTLE"
  before="$(counters "$pid")"
  sleep "$SECONDS_IDLE"
  after="$(counters "$pid")"
  ticks="$(getconf CLK_TCK)"
  # Per thread: a thread that began meanwhile counts whole, one that ended
  # is left out.
  awk -v s="$SECONDS_IDLE" -v t="$ticks" -v n="$name" '
    FNR == NR { b[$1] = $2; next }
    $1 == "cpu" { cpu = $2 - b["cpu"]; next }
    { w += $2 - b[$1] }
    END { printf "| %-26s | %11.1f | %10.1f |\n", n, w * 60 / s, cpu / t * 1000 * 60 / s }' \
    <(echo "$before") <(echo "$after")
  kill "$pid" 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
}

echo "Idle, ${SECONDS_IDLE} s counted after ${SETTLE} s without input, 32000-byte text, window focused:"
echo
echo "| Program                    | Wakeups/min | CPU ms/min |"
echo "|----------------------------|------------:|-----------:|"
measure scriblet "$E2E_PROGRAM_DIR/scriblet"
for peer in featherpad mousepad l3afpad xpad; do
  command -v "$peer" >/dev/null || { echo "($peer is not installed: skipped)"; continue; }
  file="$E2E_DIR/notes.txt"
  [ "$peer" = xpad ] && file=""
  # shellcheck disable=SC2086 # no file for xpad
  measure "$peer $(dpkg-query -W -f='${Version}' "$peer" 2>/dev/null)" "$peer" $file
done
