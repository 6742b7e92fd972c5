#!/usr/bin/env bash
# Installs what is missing, builds Scriblet (the program only, not the tests)
# and starts it. The program runs from ~/.local/share/scriblet/, where its
# notes and settings live too, so no rebuild or clean of this checkout touches
# them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build
# One line while it builds; the build's own output only when it fails, whole.
echo "Building Scriblet in $PWD/build ..."
log="$(mktemp)"
if ! { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
    && cmake --build build --target scriblet; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  echo "The build failed; the messages above say why." >&2
  exit 1
fi
rm -f "$log"
home="${XDG_DATA_HOME:-$HOME/.local/share}/scriblet"
mkdir -p "$home"
install -m 755 build/scriblet "$home/scriblet.new" && mv -f "$home/scriblet.new" "$home/scriblet"
install -m 644 resources/scriblet.hlp "$home/scriblet.hlp"
exec "$home/scriblet"
