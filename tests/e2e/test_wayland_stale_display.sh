#!/usr/bin/env bash
# A Wayland session without XWayland and a DISPLAY left over from an earlier
# X login (carried into the session's environment): the program starts on
# Wayland, its window shown in the normal state (no "above" there), and its
# exit still saves the text. weston runs headless, without XWayland; DISPLAY
# names a display no server holds.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_prepare "$1"
unset QT_QPA_PLATFORM
command -v weston >/dev/null || fail "weston is missing (scripts/deps.sh test installs it)"

socket="wl-scriblet-$$"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$E2E_DIR/weston.log" 2>&1 &
E2E_PIDS+=($!)
e2e_until 30 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start: $(tail -5 "$E2E_DIR/weston.log")"
export WAYLAND_DISPLAY="$socket"

# A display number that no X server holds (no socket, no lock file).
n=$((500 + $$ % 400))
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
export DISPLAY=":$n"

printf '[Scriblet]\nHeight= 4000\nWidth= 7000\n' >"$(e2e_file .ini)"
printf 'kept over a stale display\r\nline two' >"$(e2e_file .dat)"
# The client's side of the protocol, to see the window it makes.
WAYLAND_DEBUG=client "$E2E_PROGRAM_DIR/scriblet" >"$E2E_DIR/program.log" 2>&1 &
SCRIBLET_PID=$!
E2E_PIDS+=("$SCRIBLET_PID")
shown() { grep -q 'xdg_toplevel@[0-9]*\.set_title("Scriblet")' "$E2E_DIR/program.log"; }
e2e_until 30 eval 'shown || ! kill -0 "$SCRIBLET_PID" 2>/dev/null' || true
kill -0 "$SCRIBLET_PID" 2>/dev/null \
  || fail "the program ended at the start: $(grep -v '^\[' "$E2E_DIR/program.log" | tail -5)"
shown || fail "no window on Wayland: $(grep -v '^\[' "$E2E_DIR/program.log" | tail -5)"
sleep 1
kill -0 "$SCRIBLET_PID" 2>/dev/null || fail "the program ended after its window was shown"
grep -q 'set_minimized' "$E2E_DIR/program.log" && fail "the window was minimised at a normal start"
grep -q 'could not connect to display' "$E2E_DIR/program.log" && fail "the program tried the stale display's server"
# The exit sequence of the session's end: text and settings written.
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit 15
[ "$(cat "$(e2e_file .dat)")" = "$(printf 'kept over a stale display\r\nline two')" ] \
  || fail "data file holds: $(od -c "$(e2e_file .dat)" | head -3)"
grep -q '^WordWrap=' "$(e2e_file .ini)" || fail "settings were not written at the exit"
grep -q '^Width= 7000$' "$(e2e_file .ini)" || fail "the stored width changed: $(e2e_setting Width)"
echo "PASS"
