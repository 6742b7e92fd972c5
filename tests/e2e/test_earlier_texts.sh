#!/usr/bin/env bash
# Earlier Texts brings cleared notes back with keys only: Clear Scriblet, Exit
# & Save, start again, File > Earlier Texts, the newest entry (the cleared
# text) restored; the exit saves it, and Undo before it would take it back.
# With E2E_SCREENSHOT=FILE the dialog is photographed while it is open.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
dat="$(e2e_file .dat)"
printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'shopping list\r\nmilk\r\nbread' >"$dat"
cp "$dat" "$E2E_DIR/original"

start_focused() {
  e2e_start
  win="$(e2e_window)"
  e2e_focus "$win"
  e2e_until 10 e2e_focused "$win" || fail "the window did not get the focus"
}

# Clear, answered Yes, then Exit & Save: the notes are empty.
start_focused
xdotool key alt+f
sleep 0.3
xdotool key c
box="$(e2e_window '^     Scriblet$')"
e2e_focus "$box"
xdotool key y
e2e_until 10 e2e_focused "$win" || fail "the window did not come back after Clear"
xdotool key F12
e2e_wait_exit
[ ! -s "$dat" ] || fail "the exit did not save the cleared notes"

# Start again; File, Earlier Texts; the newest entry is the cleared text.
start_focused
e2e_type_at_end 'new words'
xdotool key alt+f
sleep 0.3
xdotool key t
dialog="$(e2e_window '^Earlier Texts$')"
e2e_focus "$dialog"
e2e_until 10 e2e_focused "$dialog" || fail "Earlier Texts did not take the focus"
if [ -n "${E2E_SCREENSHOT:-}" ]; then
  sleep 0.5
  import -window root "$E2E_SCREENSHOT"
fi
# Tab to the text, select all of it and Copy: the clipboard holds the
# earlier text without its marks.
copied() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$(printf 'shopping list\nmilk\nbread')" ]; }
xdotool key Tab ctrl+a alt+c
e2e_until 10 copied || fail "Copy gave '$(xclip -selection clipboard -o 2>/dev/null)'"
xdotool key alt+r
e2e_until 10 e2e_focused "$win" || fail "Restore did not close the dialog"
e2e_text_is "$(printf 'shopping list\r\nmilk\r\nbread')" || fail "Restore did not bring the text back"
# Undo takes the restore back as one edit; Undo again restores nothing more.
xdotool key ctrl+z
e2e_text_is "new words" || fail "Undo did not take the restore back"
xdotool key alt+f
sleep 0.3
xdotool key t
dialog="$(e2e_window '^Earlier Texts$')"
e2e_focus "$dialog"
# The newest now is the text Restore replaced ("new words"); the one before
# it the cleared notes.
xdotool key Down alt+r
e2e_until 10 e2e_focused "$win" || fail "Restore did not close the dialog"
xdotool key F12
e2e_wait_exit
cmp -s "$dat" "$E2E_DIR/original" || fail "the exit saved '$(cat "$dat")', not the restored notes"
echo "PASS"
