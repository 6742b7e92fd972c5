#!/usr/bin/env bash
# Includes run one way, down LAYERS: a folder of src/ includes its own
# headers and those of the layers below it, never one of its own layer or
# above. Prints each include that breaks this and fails; silent when none.
set -uo pipefail
cd "$(dirname "$0")/../src"
LAYERS=("shell" "editing printing appearance" "store" "platform" "dialogs print ipc accessibility" "desktop" "files" "widgets" "values")
status=0
above=""
for layer in "${LAYERS[@]}"; do
  for folder in $layer; do
    # Everything above, and the other folders of the same layer.
    others="$above $(echo "$layer" | tr ' ' '\n' | grep -vx "$folder" | tr '\n' ' ')"
    pattern="$(echo $others | tr ' ' '|')"
    [ -n "$pattern" ] || continue
    if grep -rnE "^#include \"($pattern)/" "$folder"; then status=1; fi
  done
  above="$above $layer"
done
exit $status
