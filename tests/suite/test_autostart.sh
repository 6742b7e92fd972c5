#!/usr/bin/env bash
# The command that the README and the help give for starting with the
# session: the same in both, and, run in a POSIX shell and in bash, it puts a
# valid XDG autostart entry in ~/.config/autostart/scriblet.desktop that
# starts the installed program (scriblet on the PATH, else the copy that
# run.sh installs).
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The command's lines: the README's indented block that starts with it, the
# help's <pre> block (its entities decoded).
readme="$(awk '/^    mkdir -p ~\/\.config\/autostart/ { on = 1 } on && !/^    / { exit } on { print substr($0, 5) }' \
  "$source/README.md")"
[ -n "$readme" ] || fail "the README gives no autostart command"
help="$(awk '/^<pre>mkdir -p ~\/\.config\/autostart/ { on = 1 } on { print } on && /<\/pre>/ { exit }' \
  "$source/resources/scriblet.hlp" | sed 's/^<pre>//; s/<\/pre>$//; s/&gt;/>/g; s/&lt;/</g; s/&quot;/"/g; s/&amp;/\&/g')"
[ -n "$help" ] || fail "the help gives no autostart command"
[ "$readme" = "$help" ] || fail "README and help differ: '$readme' / '$help'"

# check SHELL PATH_DIR EXPECTED: runs the command in a fresh home and checks
# the entry it writes.
check() {
  local shell="$1" path_dir="$2" expected="$3" entry exec
  entry="$HOME/.config/autostart/scriblet.desktop"
  rm -rf "$HOME/.config"
  PATH="$path_dir:/usr/bin:/bin" "$shell" -c "$readme" || fail "$shell: the command failed"
  [ -f "$entry" ] || fail "$shell: no $entry"
  desktop-file-validate "$entry" || fail "$shell: the entry is not valid: $(cat "$entry")"
  grep -qx 'Type=Application' "$entry" || fail "$shell: not an application entry"
  exec="$(sed -n 's/^Exec=//p' "$entry")"
  [ "$exec" = "$expected" ] || fail "$shell: Exec=$exec, not $expected"
  [ -x "$exec" ] || fail "$shell: $exec is not a program"
}

export HOME="$work/home"
mkdir -p "$HOME/.local/share/scriblet" "$work/bin" "$work/empty"
printf '#!/bin/sh\n' >"$HOME/.local/share/scriblet/scriblet"
chmod +x "$HOME/.local/share/scriblet/scriblet"
ln -s "$HOME/.local/share/scriblet/scriblet" "$work/bin/scriblet"
for shell in sh bash; do
  # Installed with cmake --install: the link on the PATH.
  check "$shell" "$work/bin" "$work/bin/scriblet"
  # Installed by run.sh only.
  check "$shell" "$work/empty" "$HOME/.local/share/scriblet/scriblet"
done
echo PASS
