# Syncthing instances on this machine, one per "computer", sharing one
# folder. Source it after e2e-lib.sh; sync_start_pair starts two, sync_start
# NAME... as many as named. Each has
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

# sync_free_ports [N]: N (2) TCP ports on 127.0.0.1 that nothing listens on now.
sync_free_ports() {
  python3 -c '
import socket, sys
held = [socket.socket() for _ in range(int(sys.argv[1]))]
for s in held: s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in held])' "${1:-2}"
}

# sync_config HOME FOLDER PORT OWN_ID PEER_ID=ADDRESS...: the instance's
# configuration: one folder shared send-receive with the peers, watched by the
# file system with a one-second delay; a peer's address is "dynamic" when
# this one does not dial it. What is not given takes its zero value (no
# conflict copies at all), so the usual number of them is given.
sync_config() {
  local home="$1" folder="$2" port="$3" own="$4" peer devices="" peers=""
  shift 4
  for peer in "$@"; do
    devices+="        <device id=\"${peer%%=*}\"></device>"$'\n'
    peers+="    <device id=\"${peer%%=*}\" name=\"peer\"><address>${peer#*=}</address></device>"$'\n'
  done
  cat >"$home/config.xml" <<XML
<configuration version="36">
    <folder id="notes" label="notes" path="$folder" type="sendreceive" rescanIntervalS="3600" fsWatcherEnabled="true" fsWatcherDelayS="1">
        <device id="$own"></device>
${devices}        <maxConflicts>10</maxConflicts>
    </folder>
    <device id="$own" name="self"><address>dynamic</address></device>
${peers}    <gui enabled="false"><address>127.0.0.1:0</address></gui>
    <options>
        <listenAddress>tcp://127.0.0.1:$port</listenAddress>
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

# sync_start NAME...: one engine per NAME (a, b, c ...), its synced folder in
# SYNC_<NAME> (upper case) and its process id in SYNC_PID_<NAME>, every two
# of them sharing the folder. Returns once a file put into the first folder
# has reached every other.
sync_start() {
  local root="$E2E_DIR/sync" names=("$@") ports ids=() i j name peers
  read -r -a ports < <(sync_free_ports "${#names[@]}")
  for i in "${!names[@]}"; do
    name="${names[$i]}"
    mkdir -p "$root/$name/folder/.stfolder" "$root/$name/home"
    printf -v "SYNC_${name^^}" '%s' "$root/$name/folder"
    syncthing generate --home="$root/$name/home" --no-default-folder >/dev/null 2>&1 \
      || fail "syncthing generate failed"
    ids[$i]="$(syncthing serve --home="$root/$name/home" --device-id)"
  done
  # Of two engines only the one named first dials: two engines dialling
  # each other at once can each drop the other's connection and wait for the
  # next attempt. The other knows its device ID and takes its connection.
  for i in "${!names[@]}"; do
    peers=()
    for j in "${!names[@]}"; do
      [ "$i" -eq "$j" ] && continue
      if [ "$i" -lt "$j" ]; then peers+=("${ids[$j]}=tcp://127.0.0.1:${ports[$j]}"); else peers+=("${ids[$j]}=dynamic"); fi
    done
    sync_config "$root/${names[$i]}/home" "$root/${names[$i]}/folder" "${ports[$i]}" "${ids[$i]}" "${peers[@]}"
  done
  for name in "${names[@]}"; do
    sync_run "$root/$name"
    printf -v "SYNC_PID_${name^^}" '%s' $!
  done
  printf 'hello' >"$root/${names[0]}/folder/.probe"
  # Generous: on a loaded machine the first connection takes a while.
  for name in "${names[@]:1}"; do
    e2e_until 120 test -f "$root/$name/folder/.probe" \
      || fail "the engines did not sync a file: $(tail -n 20 "$root/$name/log")"
  done
  rm -f "$root/${names[0]}/folder/.probe"
  for name in "${names[@]:1}"; do
    e2e_until 30 test ! -e "$root/$name/folder/.probe" || fail "the engines did not sync a removal"
  done
}

# sync_start_pair: sync_start a b.
sync_start_pair() { sync_start a b; }

# sync_run DIR: starts one engine with home DIR/home; $! is its process id.
# STMONITORED tells it that it runs under its own monitor already: without
# it, the process started would be a monitor that forks the engine, and
# stopping the started process would not stop the engine.
sync_run() {
  STMONITORED=yes STNOUPGRADE=1 STNODEFAULTFOLDER=1 syncthing serve --home="$1/home" --no-browser \
    --no-restart --logflags=3 >"$1/log" 2>&1 &
  SYNC_PIDS+=($!)
}

# sync_pause / sync_resume: every engine stops and goes on (their processes
# stopped and continued).
sync_pause() { kill -STOP "${SYNC_PIDS[@]}"; }
sync_resume() { kill -CONT "${SYNC_PIDS[@]}"; }

# The computers' Scriblets: each has a program folder and a home of its own
# under $E2E_DIR/NAME, its data file a link into its synced folder, as the
# help tells users to set it up.

# computer NAME FOLDER: a program folder and a home for NAME, its data file
# a link to FOLDER/notes.dat.
computer() {
  local dir="$E2E_DIR/$1"
  mkdir -p "$dir/home"
  cp "$E2E_PROGRAM_DIR/scriblet" "$dir/"
  printf '[Scriblet]\nLeftJustify= 0\n' >"$dir/scriblet.ini"
  ln -s "$2/notes.dat" "$dir/scriblet.dat"
}

# start NAME: starts NAME's program; its process id in PID_<NAME>.
start() {
  HOME="$E2E_DIR/$1/home" "$E2E_DIR/$1/scriblet" >"$E2E_DIR/$1.log" 2>&1 &
  E2E_PIDS+=($!)
  printf -v "PID_$1" '%s' $!
  SCRIBLET_PID=$!
  e2e_window >/dev/null
}

# window NAME: the main window of NAME's program.
window() {
  local pid="PID_$1"
  SCRIBLET_PID="${!pid}"
  e2e_window
}

# text NAME: prints the text NAME's window holds (CR LF as LF), read back
# through the primary selection; the caret ends at the end.
text() {
  e2e_focus "$(window "$1")"
  xdotool key --clearmodifiers ctrl+End ctrl+shift+Home
  sleep 0.2
  xclip -o -selection primary 2>/dev/null | tr -d '\r'
  xdotool key --clearmodifiers ctrl+End
}

# shows NAME WORDS: NAME's window holds WORDS.
shows() { [[ "$(text "$1")" == *"$2"* ]]; }

# type_at NAME LINE WORDS: types WORDS at the end of line LINE of NAME's
# window; save NAME: File Save.
type_at() {
  e2e_focus "$(window "$1")"
  xdotool key --clearmodifiers ctrl+Home
  local i
  for i in $(seq 2 "$2"); do xdotool key --clearmodifiers Down; done
  xdotool key --clearmodifiers End
  xdotool type --delay 10 "$3"
}
# save NAME WORDS: File Save in NAME's window; returns once NAME's synced
# file holds WORDS (the menu opens before its key is pressed).
save() {
  local folder="SYNC_${1^^}" pid="PID_$1"
  e2e_focus "$(window "$1")"
  xdotool key --clearmodifiers alt+f
  e2e_until 5 menu_open "${!pid}" || fail "the File menu did not open"
  xdotool key v
  e2e_until 30 holds "${!folder}/notes.dat" "$2" \
    || fail "$1's save did not happen: $(tr '\r\n' '  ' <"${!folder}/notes.dat"); shown: $(shown "${!pid}")"
}
# shown PID: the names of the program's windows in sight.
shown() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null); do
    printf '[%s] ' "$(xdotool getwindowname "$id" 2>/dev/null)"
  done
}
# menu_open PID: a menu of the program is shown.
menu_open() { [ "$(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null | wc -l)" -gt 1 ]; }

# holds FILE WORDS: FILE holds WORDS.
holds() { grep -q -- "$2" "$1" 2>/dev/null; }

# pid_of NAME: the process id of NAME's program.
pid_of() {
  local pid="PID_$1"
  echo "${!pid}"
}
# asking NAME: NAME's program shows a message.
asking() { xdotool search --all --onlyvisible --pid "$(pid_of "$1")" --name '^     Scriblet$' >/dev/null 2>&1; }
# settled NAME: NAME's program shows no message and its window the text of
# its synced file.
settled() {
  local folder="SYNC_${1^^}"
  ! asking "$1" && [[ "$(text "$1")" == "$(tr -d '\r' <"${!folder}/notes.dat")" ]]
}
# settle NAME: each message NAME's program shows (a version set aside, told
# when the program comes to look at it, which may be well after the engines
# are done) is answered with Return, until the program stays settled for 2 s.
settle() {
  local i
  for i in $(seq 60); do
    if asking "$1"; then
      answer "$1" Return
      echo "answered a message of $1's" >&2
      sleep 0.5
    elif settled "$1" && sleep 2 && settled "$1"; then
      return 0
    else
      sleep 0.5
    fi
  done
  return 1
}

# answer NAME KEY: the message NAME's program shows is answered with KEY.
answer() {
  local pid="PID_$1" box
  SCRIBLET_PID="${!pid}"
  box="$(e2e_window '^     Scriblet$')"
  e2e_focus "$box"
  xdotool key --clearmodifiers "$2"
}

