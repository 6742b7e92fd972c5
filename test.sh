#!/usr/bin/env bash
# Installs what is missing, checks that every source file is formatted, builds
# Scriblet and runs every test through ctest. The tests start what they need
# themselves (Xvfb, a window manager, a CUPS queue) and stop it when done.
#   ./test.sh [--no-skips]   --no-skips: a test that skipped itself fails the run
set -euo pipefail
case "${1:-}" in
  "" | --no-skips) ;;
  *) echo "usage: ./test.sh [--no-skips]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")"
scripts/deps.sh test
status=0

# Every source file as the project's .clang-format lays it out; the tests run
# either way, and the run fails at the end.
echo "== formatting (.clang-format) =="
if find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z \
    | xargs -0 clang-format --dry-run --Werror; then
  echo "every file is formatted"
else
  echo "FAILED: the files above are not formatted; run clang-format -i on them"
  status=1
fi

# Includes run one way down the folders (the README's order).
echo "== includes (scripts/check-includes.sh) =="
if scripts/check-includes.sh; then
  echo "every include runs down the folders"
else
  echo "FAILED: the includes above run against the folders' order"
  status=1
fi

scripts/build.sh
scripts/run-ctest.sh build "$@" || status=1

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# stopping at the first report.
echo "== every test again under ASan and UBSan (build-asan) =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSCRIBLET_SANITIZE=ON >/dev/null
cmake --build build-asan
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer.supp:print_suppressions=0"
scripts/run-ctest.sh build-asan "$@" || status=1
exit $status
