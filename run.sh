#!/usr/bin/env bash
# Installs what is missing, builds Scriblet and starts it. The program runs from
# ~/.local/share/scriblet/, where its notes and settings live too, so no
# rebuild or clean of this checkout touches them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build
scripts/build.sh
home="${XDG_DATA_HOME:-$HOME/.local/share}/scriblet"
mkdir -p "$home"
install -m 755 build/scriblet "$home/scriblet.new" && mv -f "$home/scriblet.new" "$home/scriblet"
install -m 644 resources/scriblet.hlp "$home/scriblet.hlp"
exec "$home/scriblet"
