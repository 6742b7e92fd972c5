#!/usr/bin/env bash
# Runs a command on a private Xvfb display (no window manager) with the xcb
# platform, so that in-process tests see what X11 gives the toolkit: its key
# bindings and its input method. Usage: scripts/with-xvfb.sh COMMAND [ARGS...]
set -euo pipefail
dir="$(mktemp -d)"
Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp 7>"$dir/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 200); do [ -s "$dir/display" ] && break; sleep 0.05; done
[ -s "$dir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$dir/display")" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"
