#!/usr/bin/env bash
# The window on the desktops people run: openbox, icewm, xfwm4 and fluxbox,
# and openbox at the scale factors 1.25, 1.5 and 2. Under each: the first
# run's size and centring, a user's move and size that stay, the stored size
# given back exactly over restarts, the above state coming back after the
# window manager dropped it, the window menu, help on a maximised window,
# help above the notepad, the About box that cannot stay minimised, refused
# sizes, message boxes centred, and a huge stored size kept within the screen.
# E2E_DESKTOPS="openbox@1 ..." and E2E_PARTS="round_trip ..." run a part of it.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
desktops=(${E2E_DESKTOPS:-openbox@1 icewm@1 xfwm4@1 fluxbox@1 openbox@1.25 openbox@1.5 openbox@2})
parts=(${E2E_PARTS:-first_run round_trip above_menu_help about_minimised refused_sizes_and_messages huge_size})
RT_H=${RT_H:-7000} RT_W=${RT_W:-5000}
SCREEN_W=1024
SCREEN_H=768

state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
has_state() { state "$1" | grep -q "$2"; }
lacks_state() { ! has_state "$1" "$2"; }
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'; }
is_normal() { [ "$(wm_state "$1")" = Normal ]; }
is_iconic() { [ "$(wm_state "$1")" = Iconic ]; }
has_frame() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# outer WINDOW: sets OX OY OW OH, the frame's rectangle in screen pixels.
outer() {
  local l=0 r=0 t=0 b=0 info x y w h
  if has_frame "$1"; then
    read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  fi
  info="$(xwininfo -id "$1")"
  x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
  y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
  w="$(sed -n 's/.*Width: *//p' <<<"$info")"
  h="$(sed -n 's/.*Height: *//p' <<<"$info")"
  OX=$((x - l)) OY=$((y - t)) OW=$((w + l + r)) OH=$((h + t + b))
}

near() { local d=$(($1 - $2)); [ "${d#-}" -le "$3" ]; }
# px LOGICAL: the screen pixels of a size in the program's own pixels.
px() { awk -v v="$1" -v s="$SCALE" 'BEGIN { printf "%d", v * s + 0.5 }'; }

# Waits until the window manager has framed the window and the program has
# settled it: its outer rectangle is the same twice in a row.
settled() {
  e2e_until 5 has_frame "$1" || true
  local last="" now i
  for i in $(seq 40); do
    outer "$1"
    now="$OX $OY $OW $OH"
    [ "$now" = "$last" ] && return 0
    last="$now"
    sleep 0.15
  done
}

expect_centred() { # WINDOW WHAT
  outer "$1"
  near $((OX + OW / 2)) $((SCREEN_W / 2)) "$TOL" && near $((OY + OH / 2)) $((SCREEN_H / 2)) "$TOL" \
    || fail "$DESK: $2 not centred: ${OW}x$OH at $OX,$OY"
}

expect_outer() { # WINDOW WIDTH HEIGHT (screen pixels) WHAT
  outer "$1"
  near "$OW" "$2" "$TOL" && near "$OH" "$3" "$TOL" || fail "$DESK: $4 is ${OW}x$OH, not $2x$3"
}

settings() { printf '[Scriblet]\n'; printf '%s\n' "$@"; }
start() { e2e_start; WIN="$(e2e_managed_window)"; }
focus() { wmctrl -i -a "$1" 2>/dev/null || true; e2e_focus "$1"; }
quit() { # exits with Exit & Save from the keyboard
  focus "$WIN"
  xdotool key F12
  e2e_wait_exit 15
}
expect_stored() { # HEIGHT WIDTH
  [ "$(e2e_setting Height)" = " $1" ] && [ "$(e2e_setting Width)" = " $2" ] \
    || fail "$DESK: stored $(e2e_setting Width) x $(e2e_setting Height), not $2 x $1"
}

# The help window stands above the notepad in the window manager's stacking.
help_above() {
  local help="$1" main="$2" order
  order="$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')"
  local i=0 hi=-1 mi=-1 id
  for id in $order; do
    [ $((id)) -eq $((help)) ] && hi=$i
    [ $((id)) -eq $((main)) ] && mi=$i
    i=$((i + 1))
  done
  [ "$hi" -gt "$mi" ] && [ "$mi" -ge 0 ]
}
# xfwm4 takes no restacking request from a program (and gives a raised window
# the focus), and fluxbox leaves the order as it is: there the help window is
# not kept above the notepad.
expect_help_above() { # HELP MAIN WHAT
  case "$E2E_WM" in xfwm4 | fluxbox) return 0 ;; esac
  e2e_until 3 help_above "$1" "$2" || fail "$DESK: $3"
}

first_run() {
  rm -f "$(e2e_file .ini)" "$(e2e_file .dat)"
  start
  local help
  help="$(e2e_window 'Scriblet Help')"
  e2e_until 5 is_iconic "$WIN" || fail "$DESK: first run not minimised"
  sleep 0.3
  wmctrl -i -a "$WIN"
  e2e_until 5 is_normal "$WIN" || fail "$DESK: first run window not restored"
  settled "$WIN"
  # The defaults: 4/5 of the screen across and 3/4 down, frame included.
  expect_outer "$WIN" $((SCREEN_W * 4 / 5)) $((SCREEN_H * 3 / 4)) "first-run window"
  expect_centred "$WIN" "first-run window"
  e2e_until 3 has_state "$WIN" _NET_WM_STATE_ABOVE || fail "$DESK: first-run window not above"
  expect_help_above "$help" "$WIN" "help window below the restored notepad"
  # The user's move and size stay.
  xdotool windowmove "$WIN" 20 30
  e2e_until 3 eval 'outer "$WIN"; [ "$OX" -lt 60 ]' || fail "$DESK: move to the corner refused"
  xdotool windowsize "$WIN" "$(px 400)" "$(px 300)"
  sleep 1
  outer "$WIN"
  [ "$OX" -lt 60 ] && [ "$OY" -lt 80 ] || fail "$DESK: a move by the user was undone: at $OX,$OY"
  near "$(xwininfo -id "$WIN" | sed -n 's/.*Width: *//p')" "$(px 400)" "$TOL" \
    || fail "$DESK: a resize by the user was undone"
  local w=$OW h=$OH
  quit
  near "$(e2e_setting Width)" $((w * 15 * 100 / SCALE100)) $((15 * TOL)) \
    && near "$(e2e_setting Height)" $((h * 15 * 100 / SCALE100)) $((15 * TOL)) \
    || fail "$DESK: the user's ${w}x$h stored as $(e2e_setting Width) x $(e2e_setting Height)"
  xdotool search --onlyvisible --name 'Scriblet Help' >/dev/null 2>&1 && fail "$DESK: help left open"
  return 0
}

round_trip() {
  settings "Height= $RT_H" "Width= $RT_W" >"$(e2e_file .ini)"
  local run
  for run in 1 2; do
    start
    e2e_until 5 is_normal "$WIN" || fail "$DESK: window not shown"
    settled "$WIN"
    # Within the screen, however large the stored size.
    local w h
    w="$(px $((RT_W / 15)))" h="$(px $((RT_H / 15)))"
    expect_outer "$WIN" $((w < SCREEN_W ? w : SCREEN_W)) $((h < SCREEN_H ? h : SCREEN_H)) "run $run: window"
    expect_centred "$WIN" "run $run: window"
    quit
    expect_stored "$RT_H" "$RT_W"
  done
}

above_menu_help() {
  settings 'Height= 5003' 'Width= 7001' >"$(e2e_file .ini)"
  start
  e2e_until 5 is_normal "$WIN" || fail "$DESK: window not shown"
  settled "$WIN"
  e2e_until 3 has_state "$WIN" _NET_WM_STATE_ABOVE || fail "$DESK: not above"
  # Dropped by the window manager: the next layout, a plain resize, puts it back.
  # (icewm takes no such request from another program: nothing to put back.)
  wmctrl -i -r "$WIN" -b remove,above
  if e2e_until 2 lacks_state "$WIN" _NET_WM_STATE_ABOVE; then
    xdotool windowsize "$WIN" "$(px 420)" "$(px 260)"
    e2e_until 3 has_state "$WIN" _NET_WM_STATE_ABOVE || fail "$DESK: above not back after a resize"
  else
    [ "$E2E_WM" = icewm ] || fail "$DESK: above could not be dropped"
    xdotool windowsize "$WIN" "$(px 420)" "$(px 260)"
  fi
  # Asked for the state it has, nothing changes.
  xprop -spy -id "$WIN" _NET_WM_STATE >"$E2E_DIR/spy" 2>/dev/null &
  local spy=$!
  E2E_PIDS+=("$spy")
  sleep 0.3
  xdotool windowsize "$WIN" "$(px 440)" "$(px 280)"
  sleep 0.8
  kill "$spy" 2>/dev/null || true
  [ "$(wc -l <"$E2E_DIR/spy")" -le 1 ] || fail "$DESK: the state flickered: $(cat "$E2E_DIR/spy")"
  # The window menu on the status line maximises.
  e2e_focus "$WIN"
  e2e_geometry "$WIN"
  xdotool mousemove $((X + 40)) $((Y + HEIGHT - 4)) click 3
  sleep 0.5
  xdotool key x
  e2e_until 3 has_state "$WIN" MAXIMIZED_VERT || fail "$DESK: the window menu did not maximise"
  # Help minimises; the restore brings the maximised window back.
  e2e_focus "$WIN"
  xdotool key F1
  local help
  help="$(e2e_window 'Scriblet Help')"
  e2e_until 5 is_iconic "$WIN" || fail "$DESK: F1 did not minimise"
  wmctrl -i -a "$WIN"
  e2e_until 5 is_normal "$WIN" || fail "$DESK: not restored after help"
  e2e_until 3 has_state "$WIN" MAXIMIZED_VERT || fail "$DESK: help lost the maximised state: $(state "$WIN")"
  expect_help_above "$help" "$WIN" "help window below the notepad"
  quit
  expect_stored 5003 7001
}

about_minimised() {
  settings 'Height= 5003' 'Width= 7001' >"$(e2e_file .ini)"
  start
  e2e_until 5 is_normal "$WIN" || fail "$DESK: window not shown"
  settled "$WIN"
  e2e_focus "$WIN"
  xdotool key --clearmodifiers alt+h
  sleep 0.3
  xdotool key a
  local box
  box="$(e2e_window '^About  Scriblet')"
  e2e_until 3 is_normal "$box" || fail "$DESK: no About box"
  settled "$box"
  xdotool windowminimize "$box"
  sleep 0.5
  e2e_until 5 is_normal "$box" || fail "$DESK: the About box stayed minimised"
  e2e_until 5 is_normal "$WIN" || fail "$DESK: the main window stayed minimised with the About box"
  e2e_focus "$box"
  xdotool key Return
  e2e_until 3 has_state "$WIN" _NET_WM_STATE_ABOVE || fail "$DESK: not above after About"
  quit
}

message_box() { # prints the id of a shown message box titled MsgTitle
  local id
  e2e_until 10 eval 'id="$(xdotool search --all --onlyvisible --pid "$SCRIBLET_PID" --name "^     Scriblet$" | head -n1)"; [ -n "$id" ]' \
    || fail "$DESK: no message box"
  echo "$id"
}

refused_sizes_and_messages() {
  settings 'Height=-5' 'Width=99999999' >"$(e2e_file .ini)"
  e2e_start
  local box n
  for n in 1 2; do
    box="$(message_box)"
    settled "$box"
    expect_centred "$box" "startup message $n"
    e2e_focus "$box"
    xdotool key Return
    e2e_until 3 eval '! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable' || fail "$DESK: message stays"
  done
  WIN="$(e2e_managed_window)"
  e2e_until 5 is_normal "$WIN" || fail "$DESK: window not shown"
  settled "$WIN"
  # The design size, centred.
  expect_outer "$WIN" "$(px $((6636 / 15)))" "$(px $((3792 / 15)))" "window of refused sizes"
  expect_centred "$WIN" "window of refused sizes"
  # A message opens centred on the window, wherever it is.
  xdotool windowmove "$WIN" 10 10
  sleep 0.5
  outer "$WIN"
  local cx=$((OX + OW / 2)) cy=$((OY + OH / 2))
  e2e_focus "$WIN"
  xdotool key --clearmodifiers alt+h
  sleep 0.3
  xdotool key q
  box="$(message_box)"
  settled "$box"
  outer "$box"
  near $((OX + OW / 2)) "$cx" "$TOL" && near $((OY + OH / 2)) "$cy" "$TOL" \
    || fail "$DESK: question not centred on the window at $cx,$cy: ${OW}x$OH at $OX,$OY"
  e2e_focus "$box"
  xdotool key Escape
  sleep 0.3
  quit
  expect_stored 3792 6636
}

huge_size() {
  settings 'Height= 491475' 'Width= 491475' >"$(e2e_file .ini)"
  start
  e2e_until 5 is_normal "$WIN" || fail "$DESK: window not shown"
  settled "$WIN"
  outer "$WIN"
  [ "$OW" -le $((SCREEN_W + TOL)) ] && [ "$OH" -le $((SCREEN_H + TOL)) ] \
    || fail "$DESK: a ${OW}x$OH window for a $SCREEN_W x $SCREEN_H screen"
  local rss
  rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$SCRIBLET_PID/status")"
  [ "$rss" -lt 400000 ] || fail "$DESK: $rss kB for a huge stored size"
  quit
  expect_stored 491475 491475
}

e2e_prepare "$1"
for DESK in "${desktops[@]}"; do
  E2E_WM="${DESK%@*}"
  SCALE="${DESK#*@}"
  SCALE100="$(awk -v s="$SCALE" 'BEGIN { printf "%d", s * 100 + 0.5 }')"
  # Rounding to the screen's pixels and frames drawn in whole pixels.
  TOL=$((3 + SCALE100 / 50))
  export QT_SCALE_FACTOR="$SCALE"
  e2e_start_display
  for part in "${parts[@]}"; do
    case "$part" in
      refused_sizes_and_messages) [ "$SCALE" = 1 ] || continue ;;
      huge_size) [ "$DESK" = openbox@1 ] || continue ;;
    esac
    "$part"
  done
  e2e_stop_display
  echo "ok $DESK"
done
echo PASS
