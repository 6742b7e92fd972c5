# Two Syncthing instances on this machine, one per "computer", sharing one
# folder. Source it after e2e-lib.sh; sync_start_pair starts both. Each has
# its own home and listens on 127.0.0.1 on a port found free at run time; the
# web interface, discovery, relays, NAT traversal, usage reporting and
# upgrades are off. Both are stopped by their process ids on exit.

SYNC_PIDS=()
sync_cleanup() {
  local pid
  # A paused engine takes no signal but SIGCONT until it runs again.
  for pid in "${SYNC_PIDS[@]}"; do kill -CONT "$pid" 2>/dev/null || true; kill "$pid" 2>/dev/null || true; done
  for pid in "${SYNC_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  SYNC_PIDS=()
  e2e_cleanup
}
trap sync_cleanup EXIT

# Two TCP ports on 127.0.0.1 that nothing listens on now.
sync_free_ports() {
  python3 -c '
import socket
held = [socket.socket() for _ in range(2)]
for s in held: s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in held])'
}

# sync_config HOME FOLDER PORT OWN_ID PEER_ID PEER_ADDRESS: the instance's
# configuration: one folder shared send-receive with the peer, watched by the
# file system with a one-second delay. What is not given takes its zero value
# (no conflict copies at all), so the usual number of them is given.
sync_config() {
  cat >"$1/config.xml" <<XML
<configuration version="36">
    <folder id="notes" label="notes" path="$2" type="sendreceive" rescanIntervalS="3600" fsWatcherEnabled="true" fsWatcherDelayS="1">
        <device id="$4"></device>
        <device id="$5"></device>
        <maxConflicts>10</maxConflicts>
    </folder>
    <device id="$4" name="self"><address>dynamic</address></device>
    <device id="$5" name="peer"><address>$6</address></device>
    <gui enabled="false"><address>127.0.0.1:0</address></gui>
    <options>
        <listenAddress>tcp://127.0.0.1:$3</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <stunKeepaliveStartS>0</stunKeepaliveStartS>
        <urAccepted>-1</urAccepted>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <startBrowser>false</startBrowser>
        <crashReportingEnabled>false</crashReportingEnabled>
        <reconnectionIntervalS>1</reconnectionIntervalS>
    </options>
</configuration>
XML
}

# sync_start_pair: two engines, their synced folders in SYNC_A and SYNC_B,
# their process ids in SYNC_PID_A and SYNC_PID_B. Returns once a file put
# into one folder has reached the other.
sync_start_pair() {
  local root="$E2E_DIR/sync" ports id_a id_b
  SYNC_A="$root/a/folder"
  SYNC_B="$root/b/folder"
  mkdir -p "$SYNC_A/.stfolder" "$SYNC_B/.stfolder" "$root/a/home" "$root/b/home"
  syncthing generate --home="$root/a/home" --no-default-folder >/dev/null 2>&1 || fail "syncthing generate failed"
  syncthing generate --home="$root/b/home" --no-default-folder >/dev/null 2>&1 || fail "syncthing generate failed"
  id_a="$(syncthing serve --home="$root/a/home" --device-id)"
  id_b="$(syncthing serve --home="$root/b/home" --device-id)"
  read -r SYNC_PORT_A SYNC_PORT_B < <(sync_free_ports)
  # Only a dials: two engines dialling each other at once can each drop the
  # other's connection and wait for the next attempt. b knows a's device ID
  # and takes its connection, with no address of its own to dial.
  sync_config "$root/a/home" "$SYNC_A" "$SYNC_PORT_A" "$id_a" "$id_b" "tcp://127.0.0.1:$SYNC_PORT_B"
  sync_config "$root/b/home" "$SYNC_B" "$SYNC_PORT_B" "$id_b" "$id_a" "dynamic"
  sync_run "$root/a"
  SYNC_PID_A=$!
  sync_run "$root/b"
  SYNC_PID_B=$!
  printf 'hello' >"$SYNC_A/.probe"
  # Generous: on a loaded machine the first connection takes a while.
  e2e_until 120 test -f "$SYNC_B/.probe" || fail "the engines did not sync a file: $(tail -n 20 "$root"/b/log)"
  rm -f "$SYNC_A/.probe"
  e2e_until 30 test ! -e "$SYNC_B/.probe" || fail "the engines did not sync a removal"
}

# sync_run DIR: starts one engine with home DIR/home; $! is its process id.
# STMONITORED tells it that it runs under its own monitor already: without
# it, the process started would be a monitor that forks the engine, and
# stopping the started process would not stop the engine.
sync_run() {
  STMONITORED=yes STNOUPGRADE=1 STNODEFAULTFOLDER=1 syncthing serve --home="$1/home" --no-browser \
    --no-restart --logflags=3 >"$1/log" 2>&1 &
  SYNC_PIDS+=($!)
}

# sync_pause / sync_resume: both engines stop and go on (their processes
# stopped and continued).
sync_pause() { kill -STOP "$SYNC_PID_A" "$SYNC_PID_B"; }
sync_resume() { kill -CONT "$SYNC_PID_A" "$SYNC_PID_B"; }
