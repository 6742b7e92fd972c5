#!/usr/bin/env bash
# ./run.sh on a fresh copy of the source tree: it builds the program only (no
# test program), prints one line while it builds, and shows a failing build's
# errors whole; a good build is installed and started.
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tree="$work/tree"
mkdir -p "$tree"
tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$tree" -xf -
export HOME="$work/home" QT_QPA_PLATFORM=offscreen CMAKE_BUILD_PARALLEL_LEVEL=4
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"

# A source file that does not compile: the compiler's message is shown,
# nothing is installed or started.
cp "$tree/src/shell/mainwindow_startup.cpp" "$work/mainwindow_startup.cpp"
printf '\nint scribletBrokenOnPurpose = undeclaredOnPurpose;\n' >>"$tree/src/shell/mainwindow_startup.cpp"
if "$tree/run.sh" >"$work/out" 2>"$work/err"; then fail "a broken build was reported as done"; fi
cat "$work/out" "$work/err" >"$work/all"
grep -q "undeclaredOnPurpose" "$work/all" || fail "the compiler's error is not shown: $(cat "$work/all")"
grep -q "mainwindow_startup.cpp" "$work/all" || fail "the failing file is not named"
[ -e "$HOME/.local/share/scriblet/scriblet" ] && fail "a failed build installed a program"

# The file mended: one line of progress, the program alone built, then
# installed and started.
cp "$work/mainwindow_startup.cpp" "$tree/src/shell/mainwindow_startup.cpp"
"$tree/run.sh" >"$work/out" 2>"$work/err" &
pid=$!
installed="$HOME/.local/share/scriblet/scriblet"
for i in $(seq 3000); do
  [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$installed" ] && break
  kill -0 "$pid" 2>/dev/null || fail "run.sh ended: $(cat "$work/out" "$work/err")"
  sleep 0.1
done
[ "$(readlink "/proc/$pid/exe")" = "$installed" ] || fail "the program was not started"
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
pid=""
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "not one line of progress: $(cat "$work/out")"
grep -q '^Building Scriblet' "$work/out" || fail "no progress line: $(cat "$work/out")"
[ -x "$tree/build/scriblet" ] || fail "no program in build/"
tests="$(find "$tree/build" -type f -name 'tst_*' -perm -u+x | head -n3)"
[ -z "$tests" ] || fail "test programs were built: $tests"
[ -f "$HOME/.local/share/scriblet/scriblet.hlp" ] || fail "help file not installed"
echo PASS
