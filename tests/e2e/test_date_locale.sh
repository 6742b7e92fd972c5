#!/usr/bin/env bash
# F5 under a German desktop (LC_ALL=de_DE.UTF-8, short date form dd.MM.yy)
# types month, day and year joined by the locale's ".". The locale is built
# by localedef from the locales package's sources into a folder of the
# test's own, found through LOCPATH: the system's locales are not touched.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
e2e_setup "$1"
[ -d /usr/share/i18n/locales ] || fail "the locale sources are missing (scripts/deps.sh test installs locales)"
export LOCPATH="$E2E_DIR/locales"
mkdir -p "$LOCPATH"
localedef -i de_DE -f UTF-8 "$LOCPATH/de_DE.UTF-8" >"$E2E_DIR/localedef.log" 2>&1 \
  || fail "localedef could not build de_DE.UTF-8: $(cat "$E2E_DIR/localedef.log")"
[ "$(LC_ALL=de_DE.UTF-8 locale d_fmt 2>/dev/null)" = "%d.%m.%Y" ] || fail "the built de_DE.UTF-8 is not found through LOCPATH"
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de

printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
printf 'Termin ' >"$(e2e_file .dat)"
e2e_start_frozen "1995-12-21 09:30:00"
win="$(e2e_window)"
e2e_focus "$win"
e2e_until 10 e2e_focused "$win" || fail "the window did not get the focus"
xdotool key --clearmodifiers ctrl+End F5
e2e_text_is "Termin 12.21.95" || fail "F5 did not type 12.21.95"
xdotool key --clearmodifiers F12
e2e_wait_exit 20
[ "$(cat "$(e2e_file .dat)")" = "Termin 12.21.95" ] \
  || fail "data file holds '$(cat "$(e2e_file .dat)")', expected 'Termin 12.21.95'"
echo "PASS"
