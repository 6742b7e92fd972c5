#!/usr/bin/env bash
# The boxes' frames as each window manager gives them: the About box a title
# bar only (no minimise, no maximise, no close where the window manager
# allows that), message boxes and the Find box a close button only. What a
# window manager keeps against the hints is allowed for it alone: KWin keeps
# minimise, openbox and xfwm4 keep close on the About box. Under openbox's
# default theme the About box's title is shown whole at the box's own width.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_prepare "$1"

actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/.*= //p'; }
# frame_is WINDOW WANTED UNWANTED: the window manager allows every action in
# WANTED and none in UNWANTED (names without _NET_WM_ACTION_).
frame_is() {
  local have a
  have=" $(actions "$1" | sed 's/_NET_WM_ACTION_//g; s/,//g') "
  [ "$have" != "  " ] || return 1
  for a in $2; do [[ "$have" == *" $a "* ]] || return 1; done
  for a in $3; do [[ "$have" == *" $a "* ]] && return 1; done
  return 0
}
check_frame() {
  local what="$1" box="$2" wanted="$3" unwanted="$4"
  e2e_until 5 frame_is "$box" "$wanted" "$unwanted" \
    || fail "$WM: the $what has actions $(actions "$box") (wanted: $wanted; none of: $unwanted)"
}

# title_bar WINDOW FILE: a picture of the window's title bar: the frame
# above the window's inside.
title_bar() {
  local extents left right top
  e2e_geometry "$1"
  extents="$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')"
  IFS=, read -r left right top _ <<<"$extents"
  import -window root -crop "$((WIDTH + left + right))x${top}+$((X - left))+$((Y - top))" +repage "$2"
}

# The About box's title under openbox is whole: the title as openbox draws it
# in a wide window of another program is found, pixel for pixel, in the box's
# title bar.
about_title_whole() {
  local box="$1" about="$E2E_DIR/about-title.png" wide="$E2E_DIR/wide-title.png" text="$E2E_DIR/title-text.png"
  title_bar "$box" "$about"
  xmessage -title "About  Scriblet  2.0      " -geometry 600x60+0+0 " " 2>/dev/null &
  local xm=$!
  E2E_PIDS+=("$xm")
  local win i
  for i in $(seq 100); do
    win="$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n1 || true)"
    [ -n "$win" ] && break
    sleep 0.05
  done
  [ -n "$win" ] || fail "no xmessage window"
  e2e_focus "$win"
  sleep 0.3
  title_bar "$win" "$wide"
  kill "$xm"
  # The text: the title bar's light pixels, away from the icon and buttons.
  local w h bbox
  w="$(identify -format %w "$wide")"
  h="$(identify -format %h "$wide")"
  convert "$wide" -crop "$((w - 140))x${h}+40+0" +repage "$E2E_DIR/label.png"
  bbox="$(convert "$E2E_DIR/label.png" -colorspace gray -threshold 85% -trim -format '%wx%h%X%Y' info:)"
  local tw="${bbox%%x*}"
  [ "$tw" -gt 60 ] || fail "no title text found in the wide window ($bbox)"
  convert "$E2E_DIR/label.png" -crop "$bbox" +repage "$text"
  # The number of pixels that differ where the text matches best; "images
  # too dissimilar" when nowhere near.
  local differ
  differ="$(compare -metric AE -fuzz 8% -subimage-search "$about" "$text" null: 2>&1 || true)"
  differ="${differ%% *}"
  [[ "$differ" =~ ^[0-9]+$ ]] && [ "$differ" -le "$tw" ] \
    || fail "the About box's title is cut: the whole title is not in its title bar ($differ)"
}

printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'a note' >"$(e2e_file .dat)"
for WM in openbox mutter kwin xfwm4 icewm fluxbox; do
  E2E_WM="$WM" e2e_start_display
  keeps_min="" about_close="CLOSE"
  [ "$WM" = kwin ] && keeps_min=MINIMIZE
  case "$WM" in openbox | xfwm4) about_close="" ;; esac
  no_min="MINIMIZE"
  [ -n "$keeps_min" ] && no_min=""
  e2e_start
  win="$(e2e_window)"
  e2e_focus "$win"

  xdotool key --clearmodifiers alt+h
  sleep 0.3
  xdotool key a
  box="$(e2e_window '^About  Scriblet')"
  check_frame "About box" "$box" "MOVE" "$no_min MAXIMIZE_HORZ MAXIMIZE_VERT $about_close"
  [ "$WM" = openbox ] && about_title_whole "$box"
  e2e_focus "$box"
  xdotool key Return
  e2e_until 5 bash -c "! xwininfo -id $box >/dev/null 2>&1 || ! xwininfo -id $box | grep -q IsViewable"

  e2e_focus "$win"
  xdotool key --clearmodifiers ctrl+f
  box="$(e2e_window 'Find Text')"
  check_frame "Find box" "$box" "MOVE CLOSE" "$no_min MAXIMIZE_HORZ MAXIMIZE_VERT"
  e2e_focus "$box"
  xdotool key Escape

  e2e_focus "$win"
  xdotool key --clearmodifiers alt+s
  sleep 0.3
  xdotool key c
  box="$(e2e_window '^     Scriblet$')"
  check_frame "message box" "$box" "MOVE CLOSE" "$no_min MAXIMIZE_HORZ MAXIMIZE_VERT"
  e2e_focus "$box"
  xdotool key Return

  e2e_focus "$win"
  xdotool key F12
  e2e_wait_exit
  e2e_stop_display
done
echo PASS
