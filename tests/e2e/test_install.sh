#!/usr/bin/env bash
# cmake --install puts the program, its help file, the menu entry and the
# icons where a Linux desktop finds them.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
build="$(dirname "$1")"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/lib/scriblet/scriblet" ] || fail "no program in lib/scriblet"
[ -f "$prefix/lib/scriblet/scriblet.hlp" ] || fail "no help file beside the program"
[ "$(readlink "$prefix/bin/scriblet")" = "../lib/scriblet/scriblet" ] || fail "bin/scriblet is no link to the program"
desktop="$prefix/share/applications/scriblet.desktop"
[ -f "$desktop" ] || fail "no menu entry"
grep -qx 'Icon=scriblet' "$desktop" || fail "menu entry names no icon"
grep -qx 'Exec=scriblet' "$desktop" || fail "menu entry does not run scriblet"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "menu entry is not valid"
fi
for size in 16 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/scriblet.png"
  [ -f "$png" ] || fail "no $size-pixel icon"
  # A PNG header holds the width and height at bytes 16 to 23.
  [ "$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] \
    || fail "the $size-pixel icon has another size"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/scriblet.svg" || fail "no scalable icon"
echo "PASS"
