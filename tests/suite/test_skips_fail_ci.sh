#!/usr/bin/env bash
# A test that skips itself, whole or one case of it, passes in ctest's count:
# scripts/run-ctest.sh lists every such skip, and fails the run with
# --no-skips, which .ci/run asks for.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# suite NAME TESTS...: a ctest folder NAME holding the given tests.
suite() {
  local name="$1" test
  shift
  mkdir -p "$dir/$name"
  for test in "$@"; do echo "$test"; done >"$dir/$name/CTestTestfile.cmake"
}
# runs NAME [--no-skips]: scripts/run-ctest.sh on suite NAME; its output in
# $dir/NAME.log, its exit code in RC.
runs() {
  RC=0
  bash "$here/scripts/run-ctest.sh" "$dir/$1" "${@:2}" >"$dir/$1.log" 2>&1 || RC=$?
}

passing='add_test(passing true)'
# Skipped as a whole: ctest's skip return code.
whole='add_test(whole sh -c "exit 77")
set_tests_properties(whole PROPERTIES SKIP_RETURN_CODE 77)'
# A Qt Test case skipped after more output than ctest keeps of a passed test.
qt_case='add_test(qt_case sh -c "seq 3000; echo \"SKIP   : T::asRoot() takes root\"; echo \"Totals: 2 passed, 0 failed, 1 skipped\"")'
# A Python unittest case skipped.
unittest_case='add_test(unittest_case sh -c "echo; echo \"OK (skipped=1)\"")'

suite skips "$passing" "$whole" "$qt_case" "$unittest_case"
runs skips
[ "$RC" -eq 0 ] || fail "skips failed a run without --no-skips: $(cat "$dir/skips.log")"
for name in whole qt_case unittest_case; do
  grep -q "^skipped: $name:" "$dir/skips.log" || fail "the skip of $name is not listed: $(cat "$dir/skips.log")"
done
grep -q '^skipped: passing' "$dir/skips.log" && fail "a passing test listed as skipped"

for name in whole qt_case unittest_case; do
  suite "$name" "$passing" "${!name}"
  runs "$name" --no-skips
  [ "$RC" -ne 0 ] || fail "the skip of $name passed with --no-skips: $(cat "$dir/$name.log")"
done

suite clean "$passing"
runs clean --no-skips
[ "$RC" -eq 0 ] || fail "a run without skips failed: $(cat "$dir/clean.log")"
suite failing 'add_test(failing false)'
runs failing
[ "$RC" -ne 0 ] || fail "a failing test passed the run"

# .ci/run hands --no-skips to test.sh, and test.sh to scripts/run-ctest.sh
# for both builds.
mkdir -p "$dir/ci/.ci"
cp "$here/.ci/run" "$dir/ci/.ci/run"
printf '#!/usr/bin/env bash\necho "$@" >"%s"\n' "$dir/ci-args" >"$dir/ci/test.sh"
chmod +x "$dir/ci/test.sh"
bash "$dir/ci/.ci/run" </dev/null
grep -qx -- '--no-skips' "$dir/ci-args" || fail ".ci/run runs test.sh with: $(cat "$dir/ci-args")"
[ "$(grep -c 'scripts/run-ctest.sh build[^ ]* "\$@"' "$here/test.sh")" -eq 2 ] \
  || fail "test.sh does not hand its options to scripts/run-ctest.sh for both builds"
echo PASS
