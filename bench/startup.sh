#!/usr/bin/env bash
# Start and exit benchmark, side by side on one private Xvfb with openbox:
# time from start to window mapped and peak RSS (VmHWM), medians of 10 starts,
# for scriblet, a minimal Qt 6 window (bench/minimal_qt.cpp), and the Debian
# packages featherpad, mousepad and l3afpad (installed here with apt-get when
# missing; they are never test dependencies). Then the exit of scriblet with a
# changed 32000-byte text, save included; then typing, Find, the word-wrap
# switch and printing at 32000 bytes; last the key-to-screen times of
# bench/keylatency.sh, and the idle wakeups of bench/idle.sh. Figures only,
# no thresholds.
#   bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS="${1:-10}"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target scriblet minimal_qt mapwait firstpaint bench_editing bench_wordwrap bench_printing \
  >/dev/null

peers=(featherpad mousepad l3afpad xpad)
missing=()
for p in "${peers[@]}"; do command -v "$p" >/dev/null || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

source scripts/e2e-lib.sh
e2e_setup build-bench/scriblet
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config" NO_AT_BRIDGE=1
mkdir -p "$HOME"
MAPWAIT=build-bench/bench/mapwait
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# measure NAME COMMAND...: medians of RUNS starts.
measure() {
  local name="$1" out ms=() kib=() i
  shift
  "$MAPWAIT" 300 "$@" >/dev/null 2>&1 || true # warm the caches once
  for i in $(seq "$RUNS"); do
    out="$("$MAPWAIT" 300 "$@" 2>/dev/null)" || { echo "$name: no window" >&2; return 0; }
    ms+=("${out% *}") kib+=("${out#* }")
  done
  printf '| %-26s | %8s | %8s |\n' "$name" "$(printf '%s\n' "${ms[@]}" | median)" \
    "$(printf '%s\n' "${kib[@]}" | awk '{print $1 / 1024}' | median | xargs printf '%.1f')"
}

echo "| Program                    | Start ms | Peak MiB |"
echo "|----------------------------|---------:|---------:|"
measure "scriblet" "$E2E_PROGRAM_DIR/scriblet"
measure "minimal Qt 6 window" build-bench/bench/minimal_qt
measure "featherpad $(dpkg-query -W -f='${Version}' featherpad)" featherpad
measure "mousepad $(dpkg-query -W -f='${Version}' mousepad)" mousepad
measure "l3afpad $(dpkg-query -W -f='${Version}' l3afpad)" l3afpad

# To the first full paint of the window at its final size, with a 32000-byte
# data file of 400 lines, beside the minimal window holding the same text at
# the same size: medians of RUNS starts, then the instructions to that paint
# (callgrind, counted up to the paint), which repeat exactly from run to run.
awk 'BEGIN { n = split("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et dolore magna aliqua", w, " ")
  for (i = 1; i <= 400; i++) { s = ""; while (length(s) < 78) s = s w[k++ % n + 1] " "; printf "%s\r\n", substr(s, 1, 78) } }' \
  >"$(e2e_file .dat)"
tr -d '\r' <"$(e2e_file .dat)" >"$E2E_DIR/notes.txt"
FIRSTPAINT=build-bench/bench/firstpaint
size="$("$FIRSTPAINT" "$E2E_PROGRAM_DIR/scriblet" | awk '{print $3}')"
paints() { # COMMAND...: "<median ms> <full paints>"
  local out ms=() n i
  for i in $(seq "$RUNS"); do out="$("$FIRSTPAINT" "$@")" && ms+=("${out%% *}") && n="$(echo "$out" | awk '{print $2}')"; done
  echo "$(printf '%s\n' "${ms[@]}" | median) ${n:-?}"
}
instructions() { # COMMAND...: instructions to the final full paint
  local dir out n total=0 i
  dir="$(mktemp -d)"
  out="$("$FIRSTPAINT" -d valgrind --tool=callgrind --callgrind-out-file="$dir/cg" "$@" 2>/dev/null)" || { echo "?"; return; }
  n="$(echo "$out" | awk '{print $2}')"
  for i in $(seq "$n"); do total=$((total + $(awk '/^summary:/ {print $2}' "$dir/cg.$i"))); done
  rm -rf "$dir"
  echo "$total"
}
read -r scribletMs scribletPaints <<<"$(paints "$E2E_PROGRAM_DIR/scriblet")"
read -r minimalMs minimalPaints <<<"$(paints build-bench/bench/minimal_qt "$E2E_DIR/notes.txt" "$size")"
scribletIr="$(instructions "$E2E_PROGRAM_DIR/scriblet")"
minimalIr="$(instructions build-bench/bench/minimal_qt "$E2E_DIR/notes.txt" "$size")"
printf '\nTo the first full paint at the final size (%s pixels), 32000-byte notes:\n\n' "$size"
echo "| Program                    | First paint ms | Full paints | Instructions |"
echo "|----------------------------|---------------:|------------:|-------------:|"
printf '| %-26s | %14s | %11s | %12s |\n' scriblet "$scribletMs" "$scribletPaints" "$scribletIr"
printf '| %-26s | %14s | %11s | %12s |\n' "minimal Qt 6 window" "$minimalMs" "$minimalPaints" "$minimalIr"
awk -v s="$scribletIr" -v m="$minimalIr" -v a="$scribletMs" -v b="$minimalMs" \
  'BEGIN { if (m > 0 && b > 0) printf "scriblet / minimal: %.2f times the instructions, %.2f times the time\n", s / m, a / b }'
rm -f "$(e2e_file .dat)"

# Exit with a changed 32000-byte text: SIGTERM to the end of the process, which
# includes writing the data file and the settings.
exits=()
for i in $(seq "$RUNS"); do
  head -c 31999 /dev/zero | tr '\0' 'x' >"$(e2e_file .dat)"
  e2e_start
  win="$(e2e_window)"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+End y
  sleep 0.2
  t0=$(date +%s%N)
  kill -TERM "$SCRIBLET_PID"
  while kill -0 "$SCRIBLET_PID" 2>/dev/null; do :; done
  t1=$(date +%s%N)
  wait "$SCRIBLET_PID" 2>/dev/null || true
  [ "$(stat -c %s "$(e2e_file .dat)")" = 32000 ] || echo "exit run $i: the text was not saved" >&2
  exits+=("$(( (t1 - t0) / 1000 ))")
done
printf '\nscriblet exit with a changed 32000-byte text (save included): median %s ms\n' \
  "$(printf '%s\n' "${exits[@]}" | median | awk '{printf "%.1f", $1 / 1000}')"

# The in-process figures at 32000 bytes, from the same Release build.
echo
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_editing 2>/dev/null
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_wordwrap 2>/dev/null
QT_QPA_PLATFORM=offscreen bash scripts/print-queue.sh run -- build-bench/bench/bench_printing 2>/dev/null

# Key to screen, on a private display of its own.
echo
bench/keylatency.sh

# Idle wakeups and CPU, then a key across the backup with the disk held up,
# each on a private display of its own.
echo
bench/idle.sh
bench/backupkeys.sh 2
