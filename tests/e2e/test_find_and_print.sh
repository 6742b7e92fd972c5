#!/usr/bin/env bash
# Find with real keys, type over the found word, print through a private CUPS
# queue, and save: the page and the data file both hold the edit.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
e2e_start_print_queue

printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'Shopping\r\n- MILK\r\n- bread\r\nCall Ann at 5' >"$(e2e_file .dat)"

e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool key ctrl+f
box="$(e2e_window '^     Find Text$')"
e2e_focus "$box"
xdotool type --delay 20 'milk'
xdotool key Return
sleep 0.3
e2e_focus "$win"
xdotool type --delay 20 'eggs'          # replaces the found word
xdotool key F3                          # no further "milk": the search ends
box="$(e2e_window '^     Scriblet$')"
e2e_focus "$box"
xdotool key Return
sleep 0.2

e2e_focus "$win"
xdotool key ctrl+p
box="$(e2e_window '^     Scriblet$')"      # the page count was measured
e2e_focus "$box"
xdotool key Return
sleep 0.3
box="$(e2e_window '^     Scriblet$')"      # "Start printing now?"
e2e_focus "$box"
xdotool key Return
for i in $(seq 100); do ls "$PRINT_QUEUE_OUTPUT"/job-*.pdf >/dev/null 2>&1 && break; sleep 0.1; done
job="$(ls "$PRINT_QUEUE_OUTPUT"/job-*.pdf 2>/dev/null | head -n1)"
[ -n "$job" ] || fail "nothing reached the print queue"
[ "$(ls "$PRINT_QUEUE_OUTPUT"/job-*.pdf | wc -l)" -eq 1 ] || fail "the trial job reached the queue"
page="$(pdftotext -layout "$job" -)"
grep -q -- '- eggs' <<<"$page" || fail "printed page: $page"
grep -q 'Call Ann at 5' <<<"$page" || fail "last line not printed: $page"

e2e_focus "$win"
xdotool key F12
e2e_wait_exit
[ "$(cat "$(e2e_file .dat)")" = "$(printf 'Shopping\r\n- eggs\r\n- bread\r\nCall Ann at 5')" ] \
  || fail "data file: $(od -c "$(e2e_file .dat)" | head)"
grep -q '^PrntLines= [1-9]' "$(e2e_file .ini)" || fail "no page count stored"
echo PASS
