#!/usr/bin/env bash
# Print Setup on the real window: with no printer its place says so (the
# box titled "Print Setup", read as a screen reader reads it); with printers
# the program's own dialog takes another printer and landscape from the
# keyboard, and the next print goes there, landscape.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  export E2E_SESSION_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
boxtext="$(cd "$(dirname "$0")" && pwd)/boxtext.py"
e2e_setup "$1"
e2e_start_accessibility
e2e_start_print_queue
printf '[Scriblet]\nLeftJustify= 0\nPrntLines= 59\n' >"$(e2e_file .ini)"
printf 'to the other printer' >"$(e2e_file .dat)"

# No printer installed.
lpadmin -x "$PRINTER"
e2e_start
win="$(e2e_window)"
e2e_focus "$win"
xdotool key --clearmodifiers alt+f s
box="$(e2e_window '^Print Setup$')"
e2e_until 10 bash -c "/usr/bin/python3 '$boxtext' $SCRIBLET_PID '^Print Setup$' \
  | grep -qx 'No printer is installed, or the print service is not running\.'" \
  || fail "the box says: $(/usr/bin/python3 "$boxtext" "$SCRIBLET_PID" '^Print Setup$')"
e2e_focus "$box"
xdotool key Return
e2e_until 5 bash -c "! xdotool search --all --onlyvisible --pid $SCRIBLET_PID --name '^Print Setup$' >/dev/null" \
  || fail "the box did not close"

# Two printers: the dialog of the program's own.
for name in "$PRINTER" scriblet-other; do
  lpadmin -p "$name" -E -v scribletfile:/out -m raw 2>/dev/null
  cupsaccept "$name"
done
e2e_focus "$win"
xdotool key --clearmodifiers alt+f s
dialog="$(e2e_window '^Print Setup$')"
e2e_focus "$dialog"
# shows LINE: the dialog shows LINE (see boxtext.py).
shows() { /usr/bin/python3 "$boxtext" "$SCRIBLET_PID" '^Print Setup$' | grep -qxF "$1"; }
e2e_until 10 shows '[scriblet-test]' || fail "the dialog does not open on the default printer"
shows '(x) Portrait' || fail "the dialog does not open on portrait"
xdotool key --clearmodifiers alt+n
xdotool type --delay 20 'scriblet-o'
e2e_until 10 shows '[scriblet-other]' || fail "the printer was not chosen"
xdotool key --clearmodifiers alt+l
e2e_until 10 shows '(x) Landscape' || fail "landscape was not chosen"
xdotool key Return
e2e_until 5 bash -c "! xdotool search --all --onlyvisible --pid $SCRIBLET_PID --name '^Print Setup$' >/dev/null" \
  || fail "the dialog did not close"
grep -qx 'Default scriblet-other' "$HOME/.cups/lpoptions" || fail "lpoptions: $(cat "$HOME/.cups/lpoptions" 2>&1)"

e2e_focus "$win"
xdotool key --clearmodifiers ctrl+p
box="$(e2e_window '^     Scriblet$')"   # "Start printing now?"
e2e_focus "$box"
xdotool key Return
e2e_until 15 bash -c "ls '$PRINT_QUEUE_OUTPUT'/job-*.pdf >/dev/null 2>&1" || fail "nothing was printed"
job="$(ls "$PRINT_QUEUE_OUTPUT"/job-*.pdf | head -n1)"
e2e_until 15 bash -c "lpstat -W completed -o scriblet-other | grep -q ." || fail "the job did not go to scriblet-other"
size="$(pdfinfo "$job" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\).*/\1 \2/p')"
awk '{ exit !($1 > $2) }' <<<"$size" || fail "the page is not landscape: $size"
pdftotext "$job" - | grep -q 'to the other printer' || fail "the page: $(pdftotext "$job" -)"
e2e_focus "$win"
xdotool key F12
e2e_wait_exit
echo PASS
