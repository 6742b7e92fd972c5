#!/usr/bin/env bash
# A client of the same user on the running copy's socket that sends a byte
# every 0.9 s (and others that connect and send nothing) never holds the
# window: what is typed meanwhile arrives, and a later start still brings
# the window back.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'base ' >"$(e2e_file .dat)"
unset DBUS_SESSION_BUS_ADDRESS
e2e_start
win="$(e2e_window)"
e2e_focus "$win"
# The socket's name: the user and the notes' key (the data file's name and
# its folder's device and inode).
name="$(/usr/bin/python3 -c 'import hashlib, os, sys
st = os.stat(sys.argv[1])
identity = b"scriblet.dat\0" + format(st.st_dev, "x").encode() + b":" + format(st.st_ino, "x").encode()
print("scriblet-%d-%s" % (os.geteuid(), hashlib.sha256(identity).hexdigest()[:32]))' "$E2E_PROGRAM_DIR")"
# The slow client connects again whenever it is cut off, for 60 s at most,
# and then says it gave up.
/usr/bin/python3 -c 'import socket, sys, time
def connect():
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect("\0" + sys.argv[1])
    return s
silent = [connect() for _ in range(3)]
slow = connect()
print("connected", flush=True)
end = time.monotonic() + 60
while time.monotonic() < end:
    try:
        slow.send(b"x")
    except OSError:
        slow.close()
        slow = connect()
    time.sleep(0.9)
print("gave up", flush=True)
time.sleep(1000)' "$name" >"$E2E_DIR/client.log" 2>&1 &
E2E_PIDS+=($!)
e2e_until 10 grep -q connected "$E2E_DIR/client.log" || fail "the client could not reach the socket: $(cat "$E2E_DIR/client.log")"
sleep 1
e2e_type_at_end "typed meanwhile" || fail "the window did not take the keys"
grep -q "gave up" "$E2E_DIR/client.log" && fail "the keys arrived only once the slow client gave up"
# A later start is heard: it says the program runs, and ends.
first="$SCRIBLET_PID"
e2e_start
box="$(e2e_window '^     Scriblet$')"
e2e_focus "$box"
xdotool key Return
e2e_wait_exit
SCRIBLET_PID="$first"
e2e_focus "$win"
xdotool key F12
e2e_wait_exit
[ "$(cat "$(e2e_file .dat)")" = "base typed meanwhile" ] || fail "the exit saved $(cat "$(e2e_file .dat)")"
grep -q "gave up" "$E2E_DIR/client.log" && fail "the later start was heard only once the slow client gave up"
echo PASS
