#!/usr/bin/env bash
# The window on the desktops people run: openbox, icewm, xfwm4 and fluxbox,
# the window managers of GNOME (mutter, and metacity), MATE (marco), Xfce
# (xfwm4 with its compositor) and KDE (kwin_x11), openbox at the scale
# factors 1.25, 1.5 and 2, mutter at 2, and on two monitors with the primary
# one on the right. Under each: the first run's size and centring on the
# primary monitor, a user's move and size that stay, the stored size given
# back exactly over restarts, the above state coming back after the window
# manager dropped it, the window menu, help on a maximised window, help above
# the restored notepad, the About box that cannot stay minimised, refused
# sizes, message boxes centred on the window, and stored sizes larger than
# the monitor shown within it and kept as they were.
# E2E_DESKTOPS="openbox@1 marco@1/dual ..." and E2E_PARTS="round_trip ..." run
# a part of it; WM@SCALE/dual is a 3840x1080 screen split into two monitors;
# WM@SCALE/outputs two real RandR outputs of Xorg's dummy driver, the
# primary 1280x1024 on the left and 1920x1080 on the right, where also the
# right one is unplugged with the window on it (part unplug, only there);
# WM@SCALE/outputs-right the same outputs with the primary one on the right.
# (Not on a split screen: mutter, which reads the screen's one output rather
# than the monitors made of it and makes that output the primary one, so
# that the left monitor is the primary one to the program too; and xfwm4,
# which places the window itself near the seam of the two. Both run on real
# outputs.)
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
desktops=(${E2E_DESKTOPS:-openbox@1 icewm@1 xfwm4@1 fluxbox@1 openbox@1.25 openbox@1.5 openbox@2
  mutter@1 metacity@1 marco@1 xfwm4c@1 kwin@1 mutter@2 openbox@1/dual metacity@1/dual marco@1/dual kwin@1/dual
  mutter@1/outputs xfwm4@1/outputs openbox@1/outputs mutter@1/outputs-right xfwm4@1/outputs-right})
parts=(${E2E_PARTS:-first_run round_trip above_menu_help about_minimised refused_sizes_and_messages oversize unplug})
RT_H=${RT_H:-7000} RT_W=${RT_W:-5000}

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

# Centred on the primary monitor (MON_X MON_Y MON_W MON_H, screen pixels).
expect_centred() { # WINDOW WHAT
  outer "$1"
  near $((OX + OW / 2)) $((MON_X + MON_W / 2)) "$TOL" && near $((OY + OH / 2)) $((MON_Y + MON_H / 2)) "$TOL" \
    || fail "$DESK: $2 not centred on the monitor ${MON_W}x$MON_H+$MON_X+$MON_Y: ${OW}x$OH at $OX,$OY"
}

# Within the primary monitor's part of the work area (the desktop less its
# panels, as the window manager gives it), and centred on the monitor in each
# direction in which the window does not fill that part.
expect_within_work_area() { # WINDOW WHAT
  local wx=$MON_X wy=$MON_Y ww=$MON_W wh=$MON_H
  # (KWin sets no work area while there are no panels.)
  if xprop -root _NET_WORKAREA | grep -q '= '; then
    read -r wx wy ww wh _ <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')"
  fi
  local x0=$((wx > MON_X ? wx : MON_X)) y0=$((wy > MON_Y ? wy : MON_Y))
  local x1=$((wx + ww < MON_X + MON_W ? wx + ww : MON_X + MON_W))
  local y1=$((wy + wh < MON_Y + MON_H ? wy + wh : MON_Y + MON_H))
  outer "$1"
  [ "$OX" -ge $((x0 - TOL)) ] && [ "$OY" -ge $((y0 - TOL)) ] \
    && [ $((OX + OW)) -le $((x1 + TOL)) ] && [ $((OY + OH)) -le $((y1 + TOL)) ] \
    || fail "$DESK: $2 ${OW}x$OH at $OX,$OY, not within the work area $x0,$y0-$x1,$y1"
  [ "$OW" -ge $((x1 - x0 - TOL)) ] || near $((OX + OW / 2)) $((MON_X + MON_W / 2)) "$TOL" \
    || fail "$DESK: $2 not centred across the monitor: ${OW}x$OH at $OX,$OY"
  [ "$OH" -ge $((y1 - y0 - TOL)) ] || near $((OY + OH / 2)) $((MON_Y + MON_H / 2)) "$TOL" \
    || fail "$DESK: $2 not centred down the monitor: ${OW}x$OH at $OX,$OY"
}

expect_outer() { # WINDOW WIDTH HEIGHT (screen pixels) WHAT
  outer "$1"
  near "$OW" "$2" "$TOL" && near "$OH" "$3" "$TOL" || fail "$DESK: $4 is ${OW}x$OH, not $2x$3"
}

settings() { printf '[Scriblet]\n'; printf '%s\n' "$@"; }
start() { e2e_start; WIN="$(e2e_managed_window)"; }
focus() { wmctrl -i -a "$1" 2>/dev/null || true; e2e_focus "$1"; }
quit() { # exits with Exit & Save from the keyboard
  # (Under xfwm4 the raised help window holds the focus for a moment before
  # it goes back to the notepad: a key lost to it is pressed again.)
  local attempt
  for attempt in 1 2 3; do
    focus "$WIN"
    xdotool key F12
    e2e_until 5 eval '! kill -0 "$SCRIBLET_PID" 2>/dev/null' && break
  done
  e2e_wait_exit 15
}
expect_stored() { # HEIGHT WIDTH
  [ "$(e2e_setting Height)" = " $1" ] && [ "$(e2e_setting Width)" = " $2" ] \
    || fail "$DESK: stored $(e2e_setting Width) x $(e2e_setting Height), not $2 x $1"
}

# frame WINDOW: the root's child that holds the window (its frame).
frame() {
  local w="$1" parent root
  root="$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
  for _ in 1 2 3 4 5 6 7 8; do
    parent="$(xwininfo -tree -id "$w" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
    [ $((parent)) -eq $((root)) ] && break
    w="$parent"
  done
  echo $((w))
}

# The help window stands above the notepad on the screen: in the order of
# the root's children (xwininfo lists the top one first), which every window
# manager keeps (fluxbox's own stacking list stays in the order the windows
# came).
help_above() {
  local help main i=0 hi=-1 mi=-1 id
  help="$(frame "$1")" main="$(frame "$2")"
  for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    [ $((id)) -eq "$help" ] && hi=$i
    [ $((id)) -eq "$main" ] && mi=$i
    i=$((i + 1))
  done
  [ "$hi" -lt "$mi" ] && [ "$hi" -ge 0 ]
}
# Above, and the typing stays with the notepad, but under fluxbox: it
# raises only the window that has the focus, and raises the window it gives
# the focus to, so there the help window keeps the focus it needs to stay above.
expect_help_above() { # HELP MAIN WHAT
  e2e_until 3 help_above "$1" "$2" || fail "$DESK: $3"
  sleep 0.5
  help_above "$1" "$2" || fail "$DESK: $3, a moment later"
  if [ "$E2E_WM" = fluxbox ]; then
    echo "$DESK: fluxbox: the help window above the notepad has the focus"
    return 0
  fi
  e2e_until 3 e2e_focused "$2" || fail "$DESK: the help window took the focus from the notepad"
}

first_run() {
  rm -f "$(e2e_file .ini)" "$(e2e_file .dat)"
  start
  local help
  help="$(e2e_window 'Scriblet Help')"
  e2e_until 5 is_iconic "$WIN" || fail "$DESK: first run not minimised: $(wm_state "$WIN"), $(state "$WIN")"
  sleep 0.3
  wmctrl -i -a "$WIN"
  e2e_until 5 is_normal "$WIN" || fail "$DESK: first run window not restored"
  settled "$WIN"
  # The defaults: 4/5 of the monitor across and 3/4 down, frame included.
  expect_outer "$WIN" $((MON_W * 4 / 5)) $((MON_H * 3 / 4)) "first-run window"
  expect_centred "$WIN" "first-run window"
  e2e_until 3 has_state "$WIN" _NET_WM_STATE_ABOVE || fail "$DESK: first-run window not above"
  expect_help_above "$help" "$WIN" "help window below the restored notepad"
  # The user's move and size stay.
  xdotool windowmove "$WIN" $((MON_X + 20)) 30
  e2e_until 3 eval 'outer "$WIN"; [ "$OX" -lt $((MON_X + 60)) ]' || fail "$DESK: move to the corner refused"
  xdotool windowsize "$WIN" "$(px 400)" "$(px 300)"
  sleep 1
  outer "$WIN"
  [ "$OX" -lt $((MON_X + 60)) ] && [ "$OY" -lt 80 ] || fail "$DESK: a move by the user was undone: at $OX,$OY"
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
    # Within the monitor, however large the stored size.
    local w h
    w="$(px $((RT_W / 15)))" h="$(px $((RT_H / 15)))"
    expect_outer "$WIN" $((w < MON_W ? w : MON_W)) $((h < MON_H ? h : MON_H)) "run $run: window"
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
  # A message opens centred on the window, wherever it is on the monitor.
  xdotool windowmove "$WIN" $((MON_X + 10)) 10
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

# A stored size larger than the monitor: shown within it, centred, and
# stored as it was, however the window manager fitted the window; a resize by
# the user is stored.
oversize() {
  local size
  for size in 12000x5000 5000x20000 491475x491475; do
    settings "Height= ${size%x*}" "Width= ${size#*x}" >"$(e2e_file .ini)"
    start
    e2e_until 5 is_normal "$WIN" || fail "$DESK: window not shown"
    settled "$WIN"
    expect_within_work_area "$WIN" "a window stored as $size"
    local rss
    rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$SCRIBLET_PID/status")"
    [ "$rss" -lt 400000 ] || fail "$DESK: $rss kB for a stored size of $size"
    quit
    expect_stored "${size%x*}" "${size#*x}"
  done
  # (A window of the whole work area is maximised by KWin and xfwm4, and
  # cannot be resized then: this one is only taller than the monitor.)
  settings 'Height= 12000' 'Width= 5000' >"$(e2e_file .ini)"
  start
  e2e_until 5 is_normal "$WIN" || fail "$DESK: window not shown"
  settled "$WIN"
  xdotool windowsize "$WIN" "$(px 400)" "$(px 300)"
  e2e_until 3 eval 'e2e_geometry "$WIN"; near "$WIDTH" "$(px 400)" "$TOL"' || fail "$DESK: resize refused"
  sleep 0.5
  outer "$WIN"
  local w=$OW h=$OH
  quit
  near "$(e2e_setting Width)" $((w * 15 * 100 / SCALE100)) $((15 * TOL)) \
    && near "$(e2e_setting Height)" $((h * 15 * 100 / SCALE100)) $((15 * TOL)) \
    || fail "$DESK: the user's ${w}x$h of a huge window stored as $(e2e_setting Width) x $(e2e_setting Height)"
}

# The user moves the window onto the right monitor and unplugs it: the window
# comes onto the primary monitor, centred, its size unchanged; the stored
# size stays. A window larger than the primary monitor is fitted into it, and
# its stored size stays too.
unplug() {
  local size w h
  for size in 5003x7001 12000x14000; do
    settings "Height= ${size%x*}" "Width= ${size#*x}" >"$(e2e_file .ini)"
    start
    e2e_until 5 is_normal "$WIN" || fail "$DESK: window not shown"
    settled "$WIN"
    outer "$WIN"
    w=$OW h=$OH
    if [ "$size" != 5003x7001 ]; then
      # Sized by the user on the larger monitor.
      xdotool windowmove "$WIN" 1300 20
      sleep 0.5
      xdotool windowsize "$WIN" "$(px 1600)" "$(px 1000)"
      e2e_until 3 eval 'e2e_geometry "$WIN"; near "$WIDTH" "$(px 1600)" "$TOL"' || fail "$DESK: resize refused"
      settled "$WIN"
      outer "$WIN"
      settings "Height= $((OH * 15))" "Width= $((OW * 15))" >"$E2E_DIR/expected"
      w=$MON_W h=$MON_H
    fi
    xdotool windowmove "$WIN" 1400 20
    e2e_until 3 eval 'outer "$WIN"; [ "$OX" -gt 1300 ]' || fail "$DESK: move onto the right monitor refused"
    sleep 0.5
    xrandr --output DUMMY1 --off
    e2e_until 5 eval 'outer "$WIN"; [ $((OX + OW)) -le $((MON_X + MON_W + TOL)) ]' \
      || fail "$DESK: after the unplug the window stays at $OX,$OY"
    settled "$WIN"
    expect_outer "$WIN" "$w" "$h" "window after the unplug"
    # (Wherever on it: mutter and KWin move the window back themselves.)
    [ "$OX" -ge $((MON_X - TOL)) ] && [ "$OY" -ge $((MON_Y - TOL)) ] && [ $((OX + OW)) -le $((MON_X + MON_W + TOL)) ] \
      && [ $((OY + OH)) -le $((MON_Y + MON_H + TOL)) ] || fail "$DESK: after the unplug ${OW}x$OH at $OX,$OY"
    quit
    if [ "$size" = 5003x7001 ]; then
      expect_stored 5003 7001
    else
      [ "$(e2e_setting Width)" = "$(sed -n 's/^Width=//p' "$E2E_DIR/expected")" ] \
        && [ "$(e2e_setting Height)" = "$(sed -n 's/^Height=//p' "$E2E_DIR/expected")" ] \
        || fail "$DESK: the user's size changed at the unplug: $(e2e_setting Width) x $(e2e_setting Height)"
    fi
    # Plugged in again for the next round.
    xrandr --output DUMMY1 --mode 1920x1080 --pos 1280x0
    e2e_until 5 eval '[ "$(xrandr --listmonitors | sed -n "s/^Monitors: //p")" = 2 ]' || fail "$DESK: not plugged in again"
    sleep 1
  done
}

e2e_prepare "$1"
done_desktops=0
for DESK in "${desktops[@]}"; do
  E2E_WM="${DESK%@*}"
  SCALE="${DESK#*@}"
  SCALE="${SCALE%/*}"
  # The primary monitor in screen pixels: the whole screen, or the right
  # half of two.
  export E2E_OUTPUTS=
  if [ "${DESK%/dual}" != "$DESK" ]; then
    export E2E_SCREEN=3840x1080x24 E2E_MONITORS="1920x1080+0+0 *1920x1080+1920+0"
    MON_X=1920 MON_Y=0 MON_W=1920 MON_H=1080
  elif [ "${DESK%/outputs}" != "$DESK" ]; then
    export E2E_OUTPUTS="*1280x1024+0+0 1920x1080+1280+0" E2E_MONITORS=
    MON_X=0 MON_Y=0 MON_W=1280 MON_H=1024
  elif [ "${DESK%/outputs-right}" != "$DESK" ]; then
    export E2E_OUTPUTS="1920x1080+0+0 *1280x1024+1920+0" E2E_MONITORS=
    MON_X=1920 MON_Y=0 MON_W=1280 MON_H=1024
  else
    export E2E_SCREEN=1024x768x24 E2E_MONITORS=
    MON_X=0 MON_Y=0 MON_W=1024 MON_H=768
  fi
  SCALE100="$(awk -v s="$SCALE" 'BEGIN { printf "%d", s * 100 + 0.5 }')"
  # Rounding to the screen's pixels and frames drawn in whole pixels.
  TOL=$((3 + SCALE100 / 50))
  export QT_SCALE_FACTOR="$SCALE"
  e2e_start_display
  for part in "${parts[@]}"; do
    case "$part" in
      refused_sizes_and_messages | oversize) [ "$SCALE" = 1 ] || continue ;;
      unplug) [ "${DESK%/outputs}" != "$DESK" ] || continue ;;
      # (mutter on Xorg's outputs leaves about one first run in ten hidden but
      # not iconic, _NET_WM_STATE_HIDDEN with WM_STATE Normal, and asking for
      # attention; the first run is tested under mutter on Xvfb.)
      first_run) [ "$E2E_WM" != mutter ] || [ -z "$E2E_OUTPUTS" ] || continue ;;
    esac
    "$part"
  done
  e2e_stop_display
  echo "ok $DESK"
  done_desktops=$((done_desktops + 1))
done
# An error in an expansion ends the loop early without failing it.
[ "$done_desktops" -eq "${#desktops[@]}" ] || fail "only $done_desktops of ${#desktops[@]} desktops were checked"
echo PASS
