#!/usr/bin/env bash
# Installs what is missing, builds Scriblet and runs every test through ctest.
# The tests start what they need themselves (Xvfb, a window manager, a CUPS
# queue) and stop it when done.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
scripts/build.sh
cd build
ctest --output-on-failure --no-tests=error -j"$(nproc)" --timeout 300
