#!/usr/bin/env bash
# Typing benchmark, side by side on one private Xvfb with openbox: the time
# from a key pressed through XTEST to the first DAMAGE of the program's window
# (bench/keylatency.cpp), over KEYS keys after 10 warm-up keys, in five shapes
# of a 31900-byte text:
#   400 lines   400 short lines, typing at the end of the text (a new line)
#   widest line 400 short lines and a last one wider than the view, typing at
#               its end: the line grows past the others with every key
#   paragraph   one paragraph, word-wrapped, typing at its start
#   overwrite   400 lines, overwrite mode from column 11 of line 201
#   middle      400 lines, inserting at column 11 of line 201
# for scriblet, a bare QPlainTextEdit window (bench/bare_editor.cpp) and those
# of featherpad, l3afpad and mousepad that are installed (bench/startup.sh
# installs them; here a missing one is skipped). Each program runs with its
# own default font. Last, scriblet and the bare window once more in the 400
# lines shape with a key every 1.05 s: scriblet then writes its recovery file
# (a second after typing pauses) between every two keys. Prints median / p90
# / max in ms; figures only.
#   bench/keylatency.sh [KEYS]
# SCRIBLET (a built program) replaces this checkout's, to compare two builds;
# PROGRAMS (say "scriblet bare") limits the rows.
set -euo pipefail
cd "$(dirname "$0")/.."
KEYS="${1:-40}"
SIZE=31900
# Scriblet warns once its text passes 32000 bytes: 10 warm-up keys and KEYS
# stay below.
[ "$KEYS" -ge 1 ] && [ "$KEYS" -le 90 ] || { echo "keylatency.sh: KEYS is 1 to 90" >&2; exit 2; }

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target scriblet bare_editor keylatency >/dev/null

source scripts/e2e-lib.sh
e2e_setup "${SCRIBLET:-build-bench/scriblet}"
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config" NO_AT_BRIDGE=1 GSETTINGS_BACKEND=keyfile
mkdir -p "$HOME" "$XDG_CONFIG_HOME"/{featherpad,l3afpad,glib-2.0/settings}
KEYLATENCY=build-bench/bench/keylatency
# A session bus per run, so that no program starts one that outlives it.
session=(); command -v dbus-run-session >/dev/null && session=(dbus-run-session --)

# text LINES EOL [BYTES]: BYTES (SIZE) bytes of words in LINES lines of even length, each
# ending in EOL, or one paragraph without it; the words are never the ones
# typed. Typing at the end starts a new line, so that the typed words stay in
# view and no shape scrolls sideways.
text() {
  awk -v lines="$1" -v eol="$2" -v size="${3:-$SIZE}" 'BEGIN {
    n = split("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et dolore magna aliqua", w, " ")
    ends = (lines > 1) ? lines : 0
    body = size - ends * length(eol); k = 0
    for (i = 1; i <= lines; i++) {
      len = int(body / lines) + (i <= body % lines)
      s = ""
      while (length(s) < len) s = s w[k++ % n + 1] " "
      printf "%s%s", substr(s, 1, len), (ends > 0) ? eol : ""
    }
  }'
}
mkdir -p "$E2E_DIR/texts"
for form in lf crlf; do
  eol=$'\n'; [ "$form" = crlf ] && eol=$'\r\n'
  text 400 "$eol" >"$E2E_DIR/texts/lines.$form"
  text 1 "$eol" >"$E2E_DIR/texts/paragraph.$form"
  # The same size, the last of the lines 160 characters long, without a line
  # break: wider than the 800-pixel view in every program's font.
  { text 399 "$eol" $((SIZE - 160)); text 1 "" 160; } >"$E2E_DIR/texts/widest.$form"
done

shapes=("400 lines" "widest line" paragraph overwrite middle)
shapeText() {
  case "$1" in
  paragraph) echo paragraph ;;
  "widest line") echo widest ;;
  *) echo lines ;;
  esac
}
shapeWrap() { [ "$1" = paragraph ] && echo 1 || echo 0; }
shapeKeys() {
  case "$1" in
  "400 lines" | "widest line") echo "ctrl+End" ;;
  paragraph) echo "ctrl+Home" ;;
  overwrite) echo "ctrl+Home Down*200 Right*10 Insert" ;;
  middle) echo "ctrl+Home Down*200 Right*10" ;;
  esac
}

# prepare PROGRAM SHAPE: writes the program's settings and text for the shape
# and prints the command line that opens it.
prepare() {
  local program="$1" text wrap file
  text="$(shapeText "$2")" wrap="$(shapeWrap "$2")" file="$E2E_DIR/texts/$text.lf"
  case "$program" in
  scriblet)
    cp "$E2E_DIR/texts/$text.crlf" "$(e2e_file .dat)"
    printf '[Scriblet]\nLeftJustify= 0\nWordWrap=%s\n' "$([ "$wrap" = 1 ] && echo -1 || echo ' 0')" \
      >"$(e2e_file .ini)"
    echo "$E2E_PROGRAM_DIR/scriblet" ;;
  bare)
    echo "build-bench/bench/bare_editor $([ "$wrap" = 1 ] && echo --wrap) $file" ;;
  featherpad)
    printf '[text]\nnoWrap=%s\n' "$([ "$wrap" = 1 ] && echo false || echo true)" \
      >"$XDG_CONFIG_HOME/featherpad/fp.conf"
    echo "featherpad $file" ;;
  l3afpad)
    printf '0.8.18.1.11\n600\n400\nMonospace 12\n%s\n0\n0\n8\n' "$wrap" >"$XDG_CONFIG_HOME/l3afpad/l3afpadrc"
    echo "l3afpad $file" ;;
  mousepad)
    printf '[org/xfce/mousepad/preferences/view]\nword-wrap=%s\n' "$([ "$wrap" = 1 ] && echo true || echo false)" \
      >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
    echo "mousepad $file" ;;
  esac
}

# The text scriblet saved at its exit holds the typed words: the keys reached it.
checkScriblet() {
  local expected=$((SIZE + 10 + KEYS)) room
  # Overwrite types over line 201 from column 11; keys past its end add.
  # The line as the program has it: the CR LF text's lines are shorter.
  room=$(($(sed -n 201p "$E2E_DIR/texts/lines.crlf" | tr -d '\r' | wc -c) - 1 - 10))
  [ "$1" = overwrite ] && expected=$((SIZE + (10 + KEYS > room ? 10 + KEYS - room : 0)))
  grep -aq "the quick brown fox" "$(e2e_file .dat)" && [ "$(stat -L -c %s "$(e2e_file .dat)")" = "$expected" ] \
    || echo "scriblet, $1: the typed keys did not all reach the text" >&2
}

# measure PROGRAM SHAPE [OPTION...]: "median / p90 / max" or "-" when the
# run failed.
measure() {
  local out program="$1" shape="$2"
  shift 2
  # shellcheck disable=SC2046 # the command line is split on purpose
  if out="$("${session[@]}" "$KEYLATENCY" -n "$KEYS" "$@" -s "$(shapeKeys "$shape")" $(prepare "$program" "$shape") 2>/dev/null)"; then
    [ "$program" = scriblet ] && checkScriblet "$shape"
    read -r median p90 max <<<"$out"
    echo "$median / $p90 / $max"
  else
    echo "-"
  fi
}

row() {
  local name="$1" program="$2" cells=() shape
  for shape in "${shapes[@]}"; do cells+=("$(measure "$program" "$shape")"); done
  printf '| %-26s | %-21s | %-21s | %-21s | %-21s | %-21s |\n' "$name" "${cells[@]}"
}

echo "Key to screen, ms (median / p90 / max of $KEYS keys, $SIZE-byte texts):"
echo
printf '| %-26s | %-21s | %-21s | %-21s | %-21s | %-21s |\n' Program "400 lines, at the end" \
  "widest line, at its end" "paragraph, at start" "overwrite, middle" "insert, middle"
echo "|----------------------------|-----------------------|-----------------------|-----------------------|-----------------------|-----------------------|"
wanted() { [ -z "${PROGRAMS:-}" ] || [[ " $PROGRAMS " == *" $1 "* ]]; }
wanted scriblet && row scriblet scriblet
wanted bare && row "bare QPlainTextEdit" bare
for peer in featherpad l3afpad mousepad; do
  wanted "$peer" || continue
  if command -v "$peer" >/dev/null; then
    row "$peer $(dpkg-query -W -f='${Version}' "$peer" 2>/dev/null)" "$peer"
  else
    echo "($peer is not installed: skipped)"
  fi
done

echo
echo "With a key every 1.05 s, 400 lines at the end (scriblet writes its recovery file between the keys):"
echo
for program in scriblet bare; do
  printf '| %-26s | %-21s |\n' "$program" "$(measure "$program" "400 lines" -i 1050)"
done

# synced_row NAME FILES: scriblet's data file a link into a synced folder
# that holds FILES other files, one of them rewritten every second while the
# keys go (as a sync engine does in a shared folder), 400 lines at the end.
synced_row() {
  local folder="$E2E_DIR/synced-$2" churn
  mkdir -p "$folder"
  python3 -c 'import sys
for i in range(int(sys.argv[2])): open(f"{sys.argv[1]}/other{i}.txt", "w").write("other")' "$folder" "$2"
  : >"$folder/notes.dat"
  rm -f "$(e2e_file .dat)"
  ln -s "$folder/notes.dat" "$(e2e_file .dat)"
  (while :; do date >"$folder/other$((RANDOM % ($2 > 0 ? $2 : 1))).txt"; sleep 1; done) &
  churn=$!
  printf '| %-26s | %-21s |\n' "$1" "$(measure scriblet "400 lines")"
  kill "$churn"
  wait "$churn" 2>/dev/null || true
  rm -f "$(e2e_file .dat)"
}
echo
echo "The data file linked into a synced folder, one of its other files changing every second (400 lines at the end):"
echo
synced_row "no other files" 0
synced_row "10,000 other files" 10000
