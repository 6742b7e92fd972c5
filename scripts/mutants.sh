#!/usr/bin/env bash
# Plants small faults one at a time and tells which the tests catch:
#   scripts/mutants.sh [TABLE] [ID...]
# TABLE (scripts/mutants.txt unless told) holds one fault a line:
#   ID <tab> FILE <tab> PERL-SUBSTITUTION <tab> CTEST-REGEX
# (lines starting with # are notes). Each fault is planted with perl -0pi
# in a build tree of the checkout (build/, or $MUTANTS_BUILD), built, and the
# tests matching CTEST-REGEX run; the file is put back from a copy whatever
# happens. Prints one line a fault: caught, SURVIVED, not planted (the
# substitution matched nothing) or does not build.
set -u
cd "$(dirname "$0")/.."
table="${1:-scripts/mutants.txt}"
shift || true
build="${MUTANTS_BUILD:-build}"
keep="$(mktemp -d)"
trap 'rm -rf "$keep"' EXIT
while IFS=$'\t' read -r id file expr tests; do
  [ -z "$id" ] || [[ "$id" == \#* ]] && continue
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$id"; then continue; fi
  cp -p "$file" "$keep/original"
  perl -0pi -e "$expr" "$file"
  if cmp -s "$file" "$keep/original"; then
    echo "$id: not planted"
    continue
  fi
  if ! cmake --build "$build" >"$keep/build.log" 2>&1; then
    result="does not build"
  elif ctest --test-dir "$build" -R "$tests" -j4 --timeout 200 >"$keep/test.log" 2>&1; then
    result="SURVIVED ($tests)"
  else
    # (ctest's closing list: "<tab> 12 - tst_notes (Failed)", or SEGFAULT,
    # Timeout, Subprocess aborted...)
    result="caught by: $(sed -E -n 's/^[[:space:]]+[0-9]+ - ([^ ]+) \(.*\)$/\1/p' "$keep/test.log" | sort -u | tr '\n' ' ')"
  fi
  cp -p "$keep/original" "$file"
  touch "$file"
  echo "$id: $result"
done <"$table"
cmake --build "$build" >/dev/null 2>&1 || echo "the build does not pass after the run: look at $build"
