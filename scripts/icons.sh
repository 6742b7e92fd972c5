#!/usr/bin/env bash
# Renders the program's icon (resources/scriblet.svg) into the PNG sizes the
# program, the About box and the desktop use. Run after changing the SVG and
# commit the PNGs. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../resources"
mkdir -p icons
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" scriblet.svg -o "icons/$size.png"
done
cp icons/32.png scriblet.png
