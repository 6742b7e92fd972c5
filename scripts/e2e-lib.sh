# Helpers for black-box tests of the real program. Source it; call
# e2e_setup PROGRAM first. Everything started here stops on exit.
set -euo pipefail

E2E_PIDS=()
# e2e_end PID: ends a process this script started, one a test stopped
# (SIGSTOP) too: a stopped process only acts on SIGTERM once continued. A
# process that ended already is left alone: its number may belong to
# another program by now (process numbers wrap), so only a child of this
# script's is signalled.
e2e_end() {
  [ "$(ps -o ppid= -p "$1" 2>/dev/null | tr -d ' ')" = "$$" ] || return 0
  kill -CONT "$1" 2>/dev/null || true
  kill "$1" 2>/dev/null || true
}
e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do e2e_kill_tree "$pid"; done
  wait 2>/dev/null || true
  [ -n "${E2E_DIR:-}" ] && rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT
E2E_SCRIPTS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# e2e_start_print_queue: a private CUPS server in $E2E_DIR/queue (see
# scripts/print-queue.sh), its variables exported for the rest and the server
# stopped on exit.
e2e_start_print_queue() {
  E2E_QUEUE="$E2E_DIR/queue"
  bash "$E2E_SCRIPTS/print-queue.sh" start "$E2E_QUEUE" >/dev/null
  trap 'bash "$E2E_SCRIPTS/print-queue.sh" stop "$E2E_QUEUE" >/dev/null 2>&1; e2e_cleanup' EXIT
  set -a
  eval "$(bash "$E2E_SCRIPTS/print-queue.sh" env "$E2E_QUEUE")"
  set +a
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# A private X display with a window manager; DISPLAY is set for the rest.
# E2E_WM chooses the window manager: openbox (the default), icewm, xfwm4,
# xfwm4c (xfwm4 with its compositor), fluxbox, mutter, metacity, marco or
# kwin (kwin_x11). E2E_MONITORS="WxH+X+Y *WxH+X+Y ..." splits the screen into
# those monitors (RandR monitors, * the primary one) before the window manager
# starts. E2E_OUTPUTS="WxH+X+Y *WxH+X+Y" runs Xorg with its dummy driver
# instead of Xvfb, with those real RandR outputs (DUMMY0, DUMMY1 ...), for
# window managers that read outputs rather than monitors and for unplugging
# one (xrandr --output DUMMY0 --off); Xorg needs root. e2e_stop_display ends
# both, so that a test can try several.
E2E_DISPLAY_PIDS=()
e2e_start_display() {
  local fdfile="$E2E_DIR/display"
  rm -f "$fdfile" "$E2E_DIR/wm.ready"
  if [ -n "${E2E_OUTPUTS:-}" ]; then
    e2e_start_xorg "$fdfile"
  else
    # -noreset: monitors set by a client that has gone stay defined.
    Xvfb -displayfd 7 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset 7>"$fdfile" 2>/dev/null &
  fi
  E2E_XVFB_PID=$!
  E2E_PIDS+=($!)
  E2E_DISPLAY_PIDS=($!)
  local i
  # Bounded generously: a loaded machine can take many seconds.
  for i in $(seq 600); do [ -s "$fdfile" ] && break; sleep 0.05; done
  [ -s "$fdfile" ] || fail "the X server did not start: $(grep -h '(EE)' "$E2E_DIR"/xorg.log 2>/dev/null | tail -3)"
  export DISPLAY=":$(cat "$fdfile")"
  for i in $(seq 600); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  [ -z "${E2E_MONITORS:-}" ] || e2e_split_monitors $E2E_MONITORS
  [ -z "${E2E_OUTPUTS:-}" ] || e2e_set_outputs $E2E_OUTPUTS
  # A window manager that dies before it manages the screen (seen on a
  # loaded machine) is started again, twice at most.
  local attempt wm_pid
  for attempt in 1 2 3; do
    e2e_run_wm "${E2E_WM:-openbox}" >"$E2E_DIR/wm.log" 2>&1 &
    wm_pid=$!
    E2E_PIDS+=($wm_pid)
    E2E_DISPLAY_PIDS+=($wm_pid)
    for i in $(seq 600); do
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        e2e_wm_ready
        [ -z "${E2E_OUTPUTS:-}" ] || e2e_keep_outputs $E2E_OUTPUTS
        return 0
      fi
      kill -0 "$wm_pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$wm_pid" 2>/dev/null && break
    echo "window manager ${E2E_WM:-openbox} ended before it started; starting it again" >&2
  done
  fail "window manager ${E2E_WM:-openbox} did not start"
}

# e2e_wm_ready: waits until the window manager frames new windows. openbox
# announces itself on the root window before it loads its settings and theme,
# and frames nothing until it has: a program started in that time waits for
# its window, on a loaded machine beyond a test's patience. Once it is
# ready it runs its --startup command, which touches wm.ready.
e2e_wm_ready() {
  [ "${E2E_WM:-openbox}" = openbox ] || return 0
  e2e_until 60 test -e "$E2E_DIR/wm.ready" \
    || fail "openbox took the screen but did not start: $(tail -n 5 "$E2E_DIR/wm.log" | tr '\n' ' ')"
}

# e2e_start_xorg FDFILE: Xorg on the dummy driver in the background, on a
# free display that it writes into FDFILE; no input devices, no VT of its own.
e2e_start_xorg() {
  [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] \
    || fail "Xorg's dummy driver is missing (scripts/deps.sh test installs xserver-xorg-video-dummy)"
  mkdir -p "$E2E_DIR/xorg.d"
  cat >"$E2E_DIR/xorg.conf" <<'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 40000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "card"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 4096 2048
  EndSubSection
EndSection
CONF
  Xorg -displayfd 7 -config "$E2E_DIR/xorg.conf" -configdir "$E2E_DIR/xorg.d" -logfile "$E2E_DIR/xorg.log" \
    -nolisten tcp -noreset -novtswitch -sharevts 7>"$1" >/dev/null 2>&1 &
}

# e2e_set_outputs WxH+X+Y...: switches on the dummy driver's outputs at those
# modes and places, * marking the primary one.
e2e_set_outputs() {
  local spec n=0 args=() right=0 bottom=0 mode x y
  for spec in "$@"; do
    local primary=()
    [ "${spec#\*}" != "$spec" ] && primary=(--primary) spec="${spec#\*}"
    mode="${spec%%+*}" x="${spec#*+}" y="${x#*+}" x="${x%%+*}"
    [ $((x + ${mode%x*})) -gt "$right" ] && right=$((x + ${mode%x*}))
    [ $((y + ${mode#*x})) -gt "$bottom" ] && bottom=$((y + ${mode#*x}))
    # (Added once: a second time is refused.)
    [ "$n" -eq 0 ] || xrandr --addmode "DUMMY$n" "$mode" 2>/dev/null || true
    args+=(--output "DUMMY$n" --mode "$mode" --pos "${x}x$y" "${primary[@]}")
    n=$((n + 1))
  done
  xrandr --fb "${right}x$bottom" "${args[@]}" || fail "outputs $* refused"
  e2e_outputs_are "$@" || fail "outputs not set: $(xrandr --listmonitors)"
}

# e2e_outputs_are WxH+X+Y...: true while the monitors are those outputs.
e2e_outputs_are() {
  local spec want=() have
  for spec in "$@"; do want+=("${spec#\*}"); done
  have="$(xrandr --listmonitors | sed -n 's|^ *[0-9]*: [+*]*DUMMY[0-9]* \([0-9]*\)/[0-9]*x\([0-9]*\)/[0-9]*\(+[0-9]*+[0-9]*\).*|\1x\2\3|p' | sort)"
  [ "$have" = "$(printf '%s\n' "${want[@]}" | sort)" ]
}

# GNOME's mutter sets every output to its largest mode when it starts: the
# outputs are set again once it has, until they stay, and the window manager
# is given a moment to place its windows on them before a test goes on.
e2e_keep_outputs() {
  local attempt set_again=0
  for attempt in 1 2 3 4 5; do
    sleep 0.5
    if e2e_outputs_are "$@"; then
      [ "$set_again" -eq 0 ] || sleep 1.5
      e2e_outputs_are "$@" && return 0
    fi
    e2e_set_outputs "$@"
    set_again=1
  done
  fail "the window manager keeps other outputs: $(xrandr --listmonitors)"
}

# e2e_run_wm NAME: runs a window manager in the foreground. The desktops'
# own window managers get a session bus of their own.
e2e_run_wm() {
  case "$1" in
    openbox) exec openbox --sm-disable --startup "touch '$E2E_DIR/wm.ready'" ;;
    icewm) exec icewm ;;
    xfwm4) exec dbus-run-session -- xfwm4 --compositor=off ;;
    xfwm4c) exec dbus-run-session -- xfwm4 --compositor=on ;;
    fluxbox) exec fluxbox ;;
    mutter) exec dbus-run-session -- env XDG_SESSION_TYPE=x11 mutter --x11 --replace --sm-disable ;;
    metacity) exec dbus-run-session -- metacity --replace --sm-disable ;;
    marco) exec dbus-run-session -- marco --replace --sm-disable ;;
    kwin) exec dbus-run-session -- env KWIN_COMPOSE=N kwin_x11 --replace ;;
    *) echo "unknown window manager $1" >&2; exit 2 ;;
  esac
}

# e2e_split_monitors WxH+X+Y...: defines the screen's monitors, the first on
# the screen's own output, * marking the primary one.
e2e_split_monitors() {
  local spec name output=screen n=0
  for spec in "$@"; do
    n=$((n + 1))
    name="M$n"
    [ "${spec#\*}" != "$spec" ] && name="*M$n" spec="${spec#\*}"
    local w="${spec%%x*}" rest="${spec#*x}"
    local h="${rest%%+*}" at="${rest#*+}"
    xrandr --setmonitor "$name" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$at" "$output" >/dev/null \
      || fail "monitor $spec refused"
    output=none
  done
  [ "$(xrandr --listmonitors | sed -n 's/^Monitors: //p')" = "$n" ] || fail "monitors not set: $(xrandr --listmonitors)"
}

# e2e_kill_tree PID: ends a process and every process it started, by id.
e2e_kill_tree() {
  local child
  for child in $(pgrep -P "$1" 2>/dev/null); do e2e_kill_tree "$child"; done
  e2e_end "$1"
}

# Ends the display and window manager of e2e_start_display.
e2e_stop_display() {
  local pid
  for pid in "${E2E_DISPLAY_PIDS[@]}"; do e2e_kill_tree "$pid"; done
  for pid in "${E2E_DISPLAY_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  E2E_DISPLAY_PIDS=()
}

# e2e_wait_bus_name BUS NAME: waits until NAME has an owner on BUS.
e2e_wait_bus_name() {
  local i
  for i in $(seq 400); do
    dbus-send "$1" --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      "string:$2" 2>/dev/null | grep -q "boolean true" && return 0
    sleep 0.05
  done
  fail "$2 did not start"
}

# e2e_start_accessibility: the accessibility bus that the toolkits find
# through the session bus, and the registry on it, so that what the program
# shows can be read as a screen reader reads it. Run inside a session bus of
# the test's own (dbus-run-session).
e2e_start_accessibility() {
  /usr/libexec/at-spi-bus-launcher >"$E2E_DIR/at-spi-bus.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_wait_bus_name --session org.a11y.Bus
  local address
  address="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress)"
  address="${address#"${address%%[![:space:]]*}"}"
  [ -n "$address" ] || fail "no accessibility bus address"
  /usr/libexec/at-spi2-registryd --use-gnome-session=false >"$E2E_DIR/registry.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_wait_bus_name "--bus=$address" org.a11y.atspi.Registry
  export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# e2e_until SECONDS COMMAND...: polls until COMMAND succeeds; false if it
# never does in time.
e2e_until() {
  local limit=$(($1 * 20)) i
  shift
  for i in $(seq "$limit"); do "$@" && return 0; sleep 0.05; done
  return 1
}

# e2e_prepare PROGRAM: a scratch program directory holding a copy of PROGRAM
# (the program keeps its files beside itself), with no display yet.
e2e_prepare() {
  E2E_DIR="$(mktemp -d)"
  E2E_PROGRAM_DIR="$E2E_DIR/app"
  mkdir -p "$E2E_PROGRAM_DIR"
  cp "$1" "$E2E_PROGRAM_DIR/scriblet"
  local help
  help="$(dirname "$1")/scriblet.hlp"
  [ -f "$help" ] && cp "$help" "$E2E_PROGRAM_DIR/"
  export XDG_RUNTIME_DIR="$E2E_DIR/run"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  # A home of the test's own: nothing the program, CUPS or a window manager
  # keeps per user (~/.local/share, ~/.cups, ~/.config) reaches the tester's
  # files.
  export HOME="$E2E_DIR/home"
  unset XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
  mkdir -p -m 700 "$HOME"
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}

# e2e_setup PROGRAM: e2e_prepare and a display.
e2e_setup() {
  e2e_prepare "$1"
  e2e_start_display
}

# e2e_start: starts the program; sets SCRIBLET_PID.
e2e_start() {
  "$E2E_PROGRAM_DIR/scriblet" >"$E2E_DIR/program.log" 2>&1 &
  SCRIBLET_PID=$!
  E2E_PIDS+=("$SCRIBLET_PID")
}

# e2e_held_clock TIME: sets E2E_HELD_CLOCK to a command prefix (env ...)
# that runs a program with its wall clock held at TIME ("YYYY-MM-DD
# hh:mm:ss", through libfaketime, for programs with threads), so that what
# it names by the second is named alike every time; its timers run on.
e2e_held_clock() {
  local lib
  lib="$(find /usr/lib -name libfaketimeMT.so.1 2>/dev/null | head -n1)"
  [ -n "$lib" ] || fail "libfaketimeMT.so.1 is missing (scripts/deps.sh test installs faketime)"
  # A sanitizer build accepts the preloaded library ahead of its own runtime.
  E2E_HELD_CLOCK=(env LD_PRELOAD="$lib" FAKETIME="$1" FAKETIME_DONT_FAKE_MONOTONIC=1
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
}

# e2e_start_frozen TIME: e2e_start with the wall clock held at TIME.
e2e_start_frozen() {
  e2e_held_clock "$1"
  "${E2E_HELD_CLOCK[@]}" "$E2E_PROGRAM_DIR/scriblet" >"$E2E_DIR/program.log" 2>&1 &
  SCRIBLET_PID=$!
  E2E_PIDS+=("$SCRIBLET_PID")
}

# How long a window of the program is waited for: 30 s in polls of 50 ms. A
# limit, not a measure: a machine busy with the suite's parallel runs can take
# seconds to map a first window.
E2E_WINDOW_POLLS=600

# e2e_window [NAME]: waits for a mapped window of the program; prints its id.
e2e_window() {
  local name="${1:-^Scriblet$}" i id
  for i in $(seq "$E2E_WINDOW_POLLS"); do
    id="$(xdotool search --all --onlyvisible --pid "$SCRIBLET_PID" --name "$name" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "no window '$name' of the program: $(e2e_window_state)"
}

# e2e_window_state: what a failed wait for a window saw, for its message:
# whether the program and the window manager run, and the program's windows.
e2e_window_state() {
  local id wm="${E2E_DISPLAY_PIDS[${#E2E_DISPLAY_PIDS[@]}-1]:-}"
  kill -0 "$SCRIBLET_PID" 2>/dev/null && echo -n "the program runs" || echo -n "the program ended"
  [ -n "$wm" ] && { kill -0 "$wm" 2>/dev/null && echo -n ", the window manager runs" || echo -n ", the window manager ended"; }
  for id in $(xdotool search --all --pid "$SCRIBLET_PID" --name . 2>/dev/null); do
    echo -n "; window $id '$(xdotool getwindowname "$id" 2>/dev/null)' $(xwininfo -id "$id" 2>/dev/null | sed -n 's/^ *Map State: */map state /p')"
    echo -n " $(xprop -id "$id" WM_STATE _NET_WM_STATE 2>/dev/null | tr '\n' ' ')"
  done
  [ -s "$E2E_DIR/wm.log" ] && echo -n "; the window manager's log ends: $(tail -n 5 "$E2E_DIR/wm.log" | tr '\n' ' ')"
  echo
}

# e2e_shown_message: prints the id of a message box of the program's that
# is shown now, or nothing.
e2e_shown_message() {
  xdotool search --all --onlyvisible --pid "$SCRIBLET_PID" --name '^     Scriblet$' 2>/dev/null | head -n1 || true
}

# e2e_answer_messages KEY: answers with KEY each message the program shows
# until its window is up (a start's messages come before it); prints how
# many there were.
e2e_answer_messages() {
  local count=0 box i
  for i in $(seq 400); do
    box="$(e2e_shown_message)"
    if [ -n "$box" ]; then
      e2e_focus "$box"
      xdotool key "$1"
      count=$((count + 1))
      e2e_until 10 sh -c "! xdotool search --all --onlyvisible --pid $SCRIBLET_PID --name '^     Scriblet\$' \
        2>/dev/null | grep -qx $box" || fail "a message stayed after $1"
      continue
    fi
    xdotool search --all --onlyvisible --pid "$SCRIBLET_PID" --name '^Scriblet$' >/dev/null 2>&1 && break
    sleep 0.05
  done
  echo "$count"
}

# e2e_managed_window [NAME]: like e2e_window, but also finds a minimised
# window (any window of the program that the window manager manages).
e2e_managed_window() {
  local name="${1:-^Scriblet$}" i id
  for i in $(seq "$E2E_WINDOW_POLLS"); do
    for id in $(xdotool search --all --pid "$SCRIBLET_PID" --name "$name" 2>/dev/null); do
      xprop -id "$id" WM_STATE 2>/dev/null | grep -q "window state" && { echo "$id"; return 0; }
    done
    sleep 0.05
  done
  fail "no managed window '$name' of the program: $(e2e_window_state)"
}

# e2e_focus WINDOW: activates the window and waits until it has the focus.
# A window manager that refuses it leaves the rest to the test's own checks.
e2e_focus() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  e2e_until 5 e2e_focused "$1" || true
}

# e2e_wait_exit [SECONDS]: waits for the program to end; fails if it does not.
e2e_wait_exit() {
  local i
  for i in $(seq $((${1:-10} * 20))); do
    kill -0 "$SCRIBLET_PID" 2>/dev/null || { wait "$SCRIBLET_PID" 2>/dev/null || true; return 0; }
    sleep 0.05
  done
  fail "program did not end"
}

# e2e_focused WINDOW: true while WINDOW has the keyboard focus.
e2e_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# e2e_selection_ends_with TEXT: true when the primary selection (which the
# program sets as the user selects) ends with TEXT.
e2e_selection_ends_with() {
  local held
  held="$(xclip -o -selection primary 2>/dev/null)" || return 1
  [[ "$held" == *"$1" ]]
}

# e2e_selection_is TEXT: true when the primary selection is exactly TEXT.
e2e_selection_is() {
  local held
  held="$(xclip -o -selection primary 2>/dev/null)" || return 1
  [ "$held" = "$1" ]
}

# e2e_text_is TEXT: true when the focused window's whole text is TEXT (it is
# selected from the end to the start and read back through the primary
# selection). The cursor ends at the end of the text.
e2e_text_is() {
  xdotool key --clearmodifiers ctrl+End ctrl+shift+Home
  local result=0
  e2e_until 10 e2e_selection_is "$1" || result=1
  xdotool key --clearmodifiers ctrl+End
  return $result
}

# e2e_type_at_end TEXT [SECONDS]: types TEXT at the end of the focused
# window's text and waits (10 s unless told) until the program holds it: the
# text is selected and read back through the primary selection, which the
# program can only set after the keys before it. The cursor ends at the end
# of the text. False when the text did not arrive in time.
e2e_type_at_end() {
  xdotool key --clearmodifiers ctrl+End
  xdotool type --delay 10 "$1"
  xdotool key --clearmodifiers ctrl+shift+Home
  e2e_until "${2:-10}" e2e_selection_ends_with "$1" || return 1
  xdotool key --clearmodifiers ctrl+End
}

# e2e_start_and_type TEXT: starts the program and types TEXT at the end of
# its text (e2e_type_at_end).
e2e_start_and_type() {
  local win
  e2e_start
  win="$(e2e_window)"
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  e2e_until 10 e2e_focused "$win" || fail "the program's window did not get the focus"
  e2e_type_at_end "$1" || fail "the program did not take the typed '$1'"
}

# e2e_geometry WINDOW: sets X Y WIDTH HEIGHT of the window's inside on the
# screen (xdotool's own figures are off by the frame).
e2e_geometry() {
  local info
  info="$(xwininfo -id "$1")"
  X="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
  Y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
  WIDTH="$(sed -n 's/.*Width: *//p' <<<"$info")"
  HEIGHT="$(sed -n 's/.*Height: *//p' <<<"$info")"
}

e2e_file() { echo "$E2E_PROGRAM_DIR/scriblet$1"; }

# e2e_setting KEY: the stored value of a key in the settings file.
e2e_setting() { sed -n "s/^$1=//p" "$(e2e_file .ini)"; }
