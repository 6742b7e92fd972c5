#!/usr/bin/env bash
# Scriblet run as root from a program folder that another user (nobody) can
# write never writes through a link that user planted there: not the backup,
# the settings, the kept copies under their predictable names, nor a data
# file swapped for a link while it runs; a kept copy is as private as what it
# keeps; a planted pending rewrite is not taken for one; and a user who can
# only read the folder cannot keep the owner's copy from starting.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
[ "$(id -u)" -eq 0 ] || fail "needs root: the links are planted as another user through setpriv"
e2e_setup "$1"
export XDG_DATA_HOME="$E2E_DIR/userdata"
chmod 755 "$E2E_DIR"
secret="$E2E_DIR/secret"
printf 'root only' >"$secret"
chmod 600 "$secret"

as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
# plant NAME: nobody links NAME in the program folder to the secret.
plant() { as_nobody ln -s "$secret" "$E2E_PROGRAM_DIR/$1"; }
secret_kept() {
  [ "$(cat "$secret")" = 'root only' ] || fail "$1: the planted link's target was written: $(cat "$secret")"
  [ "$(stat -c %a "$secret")" = 600 ] || fail "$1: the target's mode changed"
}
# fresh MODE: the program folder with that mode, the notes and settings as
# root left them, nothing planted, no notice of an earlier case waiting.
fresh() {
  find "$E2E_PROGRAM_DIR" -mindepth 1 ! -name scriblet ! -name scriblet.hlp -delete
  rm -f "$HOME"/.local/state/scriblet/*.notices
  chmod "$1" "$E2E_PROGRAM_DIR"
  printf 'base text' >"$(e2e_file .dat)"
  printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
}
quit() {
  e2e_focus "$(e2e_window)"
  xdotool key F12
  e2e_wait_exit
}
# answer: a message box of the program's is answered with its default button.
answer() {
  local box
  box="$(e2e_window '^     Scriblet$')"
  e2e_focus "$box"
  xdotool key Return
}
# plant_kept_names SECONDS: links under the names of the copies kept in the
# next SECONDS seconds.
plant_kept_names() {
  local now i when
  now="$(date +%s)"
  for i in $(seq 0 "$1"); do
    when="$(date -d "@$((now + i))" +%Y%m%d-%H%M%S)"
    plant "scriblet.unsaved-$when.dat"
    plant "scriblet.outside-$when.dat"
  done
}

# A pending rewrite another user put there is not the notes' (sticky folder).
fresh 1777
# (A whole record of a rewrite from 'base text', under the name the program
# gives its own, ~syncthing~scriblet.dat.scriblet-rewrite.tmp.)
old_hash="$(printf 'base text' | sha256sum | cut -d' ' -f1)"
as_nobody sh -c "printf 'scriblet rewrite 2\n9 %s\nbase textplanted text' '$old_hash' \
  >'$E2E_PROGRAM_DIR/~syncthing~scriblet.dat.scriblet-rewrite.tmp'"
e2e_start
quit
[ "$(cat "$(e2e_file .dat)")" = 'base text' ] || fail "a planted rewrite replaced the notes: $(cat "$(e2e_file .dat)")"

# A settings file planted as a link before the first run (sticky folder).
fresh 1777
rm "$(e2e_file .ini)"
plant scriblet.ini
e2e_start
e2e_managed_window >/dev/null
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit
secret_kept "settings link"

# A backup planted as a link: the data file cannot be written (it lies on a
# read-only file system), so the exit keeps the text in the backup.
fresh 1777
readonly_dir="$E2E_DIR/readonly"
mkdir "$readonly_dir"
mount -t tmpfs -o size=64k tmpfs "$readonly_dir" || fail "cannot mount a small tmpfs"
trap 'umount -l "$readonly_dir" 2>/dev/null || true; e2e_cleanup' EXIT
printf 'base text' >"$readonly_dir/notes.dat"
mount -o remount,ro "$readonly_dir"
rm "$(e2e_file .dat)"
ln -s "$readonly_dir/notes.dat" "$(e2e_file .dat)"
plant scriblet.bak
e2e_start_and_type " typed"
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit
secret_kept "backup link"
kept=("$XDG_DATA_HOME"/scriblet/scriblet.unsaved-*.dat)
[ "$(cat "${kept[0]}" 2>/dev/null)" = 'base text typed' ] || fail "the text was not kept: $(ls -R "$XDG_DATA_HOME" 2>&1)"
umount "$readonly_dir"
rm -rf "$XDG_DATA_HOME"

# Links under the names of the kept copies (a folder anybody can write): the
# other program's version replaced the notes, so the exit keeps ours beside.
fresh 777
chmod 640 "$(e2e_file .dat)"
plant_kept_names 60
e2e_start_and_type " ours"
printf 'their version' >"$E2E_DIR/new.dat"
mv "$E2E_DIR/new.dat" "$(e2e_file .dat)"
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit
secret_kept "kept copy's name"
kept="$(find "$E2E_PROGRAM_DIR" -name 'scriblet.unsaved-*.dat' -type f)"
[ "$(cat "$kept" 2>/dev/null)" = 'base text ours' ] || fail "our text was not kept: $(ls -l "$E2E_PROGRAM_DIR")"
[ "$(cat "$(e2e_file .dat)")" = 'their version' ] || fail "the other version was written over"

# The data file swapped for a link while the program runs: Save merges what
# the link names into the text, writes nothing through the link and keeps
# no copy beside the program; each message it shows is answered.
fresh 777
plant_kept_names 60
e2e_start_and_type " ours"
as_nobody ln -s "$secret" "$E2E_PROGRAM_DIR/swap"
as_nobody mv -f "$E2E_PROGRAM_DIR/swap" "$(e2e_file .dat)"
xdotool key --clearmodifiers alt+f v
answer # the link is not written through (or first: both texts kept)
sleep 0.5
[ -z "$(e2e_shown_message)" ] || answer
kill -TERM "$SCRIBLET_PID"
e2e_wait_exit
secret_kept "data file swapped for a link"
[ -z "$(find "$E2E_PROGRAM_DIR" -name 'scriblet.outside-*.dat' -type f)" ] \
  || fail "a copy was kept beside the program: $(ls -l "$E2E_PROGRAM_DIR")"

# A user who can only read the folder holds a lock on it: the owner's copy
# starts all the same.
fresh 755
# (One process holds it, so that ending it ends the lock.)
as_nobody sh -c 'exec 9<"$1" && flock -n 9 && echo locked && exec sleep 1000' sh "$E2E_PROGRAM_DIR" \
  >"$E2E_DIR/holder.log" 2>&1 </dev/null &
holder=$!
E2E_PIDS+=("$holder")
e2e_until 10 grep -q locked "$E2E_DIR/holder.log" || fail "the reader could not lock the folder"
e2e_start
win="$(e2e_window)" || fail "the owner's copy did not start while a reader locked the folder"
quit
echo PASS
