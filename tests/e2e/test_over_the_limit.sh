#!/usr/bin/env bash
# Text over the 32K limit is never out of reach: a paste of 40000 characters
# is kept after the warning and saved, and the next start shows the limit's
# message and then opens that text instead of ending. A paste of more than
# 1 MB is refused with a message and leaves the text as it was.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
dat="$(e2e_file .dat)"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'notes ' >"$dat"

start_focused() {
  win="$(e2e_window)"
  e2e_focus "$win"
  e2e_until 10 e2e_focused "$win" || fail "the window did not get the focus"
}
answer_box() { # the program's message box, answered with Return
  local box
  box="$(e2e_window '^     Scriblet$')"
  e2e_focus "$box"
  xdotool key Return
  [ -z "$win" ] || e2e_until 10 e2e_focused "$win" || true
}
to_clipboard() { head -c "$1" /dev/zero | tr '\0' "$2" | xclip -selection clipboard; }
text_length() {
  xdotool key --clearmodifiers ctrl+End ctrl+shift+Home
  sleep 0.5
  xclip -o -selection primary | wc -c
  xdotool key --clearmodifiers ctrl+End
}

e2e_start
start_focused
xdotool key ctrl+End
to_clipboard 1100000 h
xdotool key ctrl+v
answer_box
e2e_text_is "notes " || fail "the refused paste changed the text"

to_clipboard 40000 p
xdotool key ctrl+v
answer_box # Text exceeds limit of 32K.
[ "$(text_length)" = 40006 ] || fail "the paste was not kept whole"
xdotool key F12
e2e_wait_exit 20
[ "$(stat -c %s "$dat")" = 40006 ] || fail "the exit saved $(stat -c %s "$dat") bytes"
cp "$dat" "$E2E_DIR/saved"

# The next start: the limit's message, then the text.
e2e_start
win=""
answer_box
start_focused
kill -0 "$SCRIBLET_PID" || fail "the start ended"
[ "$(text_length)" = 40006 ] || fail "the over-long text did not open"
cmp -s "$(find "$HOME/.local/share/scriblet/versions" -type f | sort | tail -n1)" "$E2E_DIR/saved" \
  || fail "the over-long file was not kept as a version first"
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit 20

# Another program's file over the limit keeps the old behaviour: message, end, file untouched.
printf 'x' >>"$dat"
cp "$dat" "$E2E_DIR/theirs"
e2e_start
win=""
answer_box
e2e_wait_exit
cmp -s "$dat" "$E2E_DIR/theirs" || fail "another program's long file was touched"
echo "PASS"
