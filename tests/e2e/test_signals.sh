#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT while the text is changed run the exit sequence:
# the typed text and the settings are written. A second SIGTERM during that
# exit neither corrupts the file nor stops the exit half-way.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"

# start_and_type TEXT: a fresh start over the base text; TEXT typed at its end.
start_and_type() {
  rm -f "$(e2e_file .ini)"; printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
  e2e_start_and_type "$1"
}

for sig in TERM HUP INT; do
  printf 'base text\r\nline two' >"$(e2e_file .dat)"
  start_and_type " $sig"
  kill -"$sig" "$SCRIBLET_PID"
  e2e_wait_exit
  [ "$(cat "$(e2e_file .dat)")" = "$(printf 'base text\r\nline two %s' "$sig")" ] \
    || fail "SIG$sig: data file holds: $(od -c "$(e2e_file .dat)" | head -3)"
  grep -q '^WordWrap=' "$(e2e_file .ini)" || fail "SIG$sig: settings were not written"
done

# A reader holding a read lock on the data file for as long as it likes: the
# signal's save still reaches the data file (the window's thread waits for no
# reader, so the save is not left to the last resort's recovery file).
printf 'base text' >"$(e2e_file .dat)"
start_and_type " locked"
/usr/bin/python3 -c 'import fcntl, sys, time
f = open(sys.argv[1], "rb"); fcntl.lockf(f, fcntl.LOCK_SH); print("locked", flush=True); time.sleep(1000)' \
  "$(e2e_file .dat)" >"$E2E_DIR/reader.log" 2>&1 &
reader=$!
E2E_PIDS+=("$reader")
e2e_until 10 grep -q locked "$E2E_DIR/reader.log" || fail "the reader could not lock the data file"
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit
[ "$(cat "$(e2e_file .dat)")" = "base text locked" ] || fail "a reader's lock kept the signal's save out: $(cat "$(e2e_file .dat)")"
kill "$reader"

# A second SIGTERM at once, and a burst of them, during the exit of a large text.
big="$(head -c 31000 /dev/zero | tr '\0' 'x')"
for burst in 2 20; do
  printf '%s' "$big" >"$(e2e_file .dat)"
  start_and_type "END"
  for _ in $(seq "$burst"); do kill -TERM "$SCRIBLET_PID" 2>/dev/null || true; done
  e2e_wait_exit
  [ "$(cat "$(e2e_file .dat)")" = "${big}END" ] \
    || fail "SIGTERM x$burst: data file is $(stat -c %s "$(e2e_file .dat)") bytes, not the typed text"
  grep -q '^WordWrap=' "$(e2e_file .ini)" || fail "SIGTERM x$burst: the exit stopped before the settings"
  ls "$E2E_PROGRAM_DIR"/*.tmp >/dev/null 2>&1 && fail "side files left: $(ls "$E2E_PROGRAM_DIR")"
done
echo "PASS"
