#!/usr/bin/env bash
# The exit writes the settings file in one rewrite, and not at all when the
# file already holds those bytes (a second exit with nothing changed): the
# renames onto the file are counted with strace.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
ini="$(e2e_file .ini)"

# run_and_end LOG: starts the program under strace, waits for its window,
# ends it with SIGTERM (the exit sequence runs) and waits for the end.
run_and_end() {
  # No session bus: the program starts no helper of its own under strace.
  DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/no-bus" strace -f -qq -o "$1" -e trace=rename,renameat,renameat2 "$E2E_PROGRAM_DIR/scriblet" \
    >"$E2E_DIR/program.log" 2>&1 &
  local tracer=$!
  E2E_PIDS+=("$tracer")
  e2e_until 30 pgrep -P "$tracer" >/dev/null || fail "the program did not start under strace"
  SCRIBLET_PID="$(pgrep -P "$tracer")"
  local win
  win="$(e2e_window)"
  # The window's size is final once the window manager has framed it: the
  # size written is then the same in both runs.
  e2e_until 10 sh -c "xprop -id $win _NET_FRAME_EXTENTS | grep -q =" || fail "the window was not framed"
  kill -TERM "$SCRIBLET_PID"
  e2e_until 20 sh -c "! kill -0 $SCRIBLET_PID 2>/dev/null" || fail "the program did not end"
  # strace would wait on for any helper process the program started.
  kill -KILL "$tracer" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
}
# renames LOG: how many renames put a file in place as the settings file.
renames() { grep -c "\"$ini\"" "$1" || true; }

run_and_end "$E2E_DIR/first.strace"
[ "$(renames "$E2E_DIR/first.strace")" = 1 ] || fail "the first exit did not write the settings once: $(renames "$E2E_DIR/first.strace")"
for key in Height Width Forecolor Backcolor FontName FontSize FontBold FontItalic LeftJustify WordWrap; do
  grep -q "^$key=" "$ini" || fail "the exit did not write $key"
done
before="$(md5sum <"$ini")"

run_and_end "$E2E_DIR/second.strace"
[ "$(renames "$E2E_DIR/second.strace")" = 0 ] || fail "an exit with unchanged settings rewrote the file"
[ "$(md5sum <"$ini")" = "$before" ] || fail "the settings changed"
echo "PASS"
