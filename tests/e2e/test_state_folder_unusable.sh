#!/usr/bin/env bash
# The state folder (~/.local/state/scriblet, where the text as it is typed and
# the single-copy claim live) made beforehand by another user, a link in its
# place, or on a full file system: the start says so before anything is
# typed, the typed text is kept in the session's folder ($XDG_RUNTIME_DIR)
# instead and offered back after a kill -9, and a second start is still
# refused while the first runs; a recovery file left in the usual folder
# before it filled up is still offered. Where neither folder works, the
# start says that a kill loses the typed text.
source "$(dirname "$0")/../../scripts/e2e-lib.sh"
[ "$(id -u)" -eq 0 ] || fail "needs root: the state folder is made as another user through setpriv"
e2e_setup "$1"
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
state_parent="$HOME/.local/state"
state="$state_parent/scriblet"
full="$E2E_DIR/full"
mkdir -p "$full"
trap 'umount -l "$state" 2>/dev/null || true; umount -l "$full" 2>/dev/null || true; e2e_cleanup' EXIT

# fresh: saved notes, nothing kept from an earlier case.
fresh() {
  printf '[Scriblet]\nLeftJustify= 0\n' >"$(e2e_file .ini)"
  printf 'saved ' >"$(e2e_file .dat)"
  rm -rf "${XDG_RUNTIME_DIR:?}/scriblet"
}
# start_after_warning CASE [COUNT]: starts the program and answers the
# messages before its window with their default buttons: COUNT of them (1
# unless told), the warning first.
start_after_warning() {
  e2e_start
  local said
  said="$(e2e_answer_messages Return)"
  [ "$said" = "${2:-1}" ] || fail "$1: the start showed $said messages, not ${2:-1}"
}
# kill_and_restore CASE: the text typed is offered back after a kill -9, from
# the session's folder.
type_kill_restore() {
  local win box
  win="$(e2e_window)"
  e2e_focus "$win"
  e2e_type_at_end "typed $1" || fail "$1: the typed text did not arrive"
  # A second start is refused while this one runs: it says so and ends.
  local first="$SCRIBLET_PID"
  e2e_start
  box="$(e2e_window '^     Scriblet$')" || fail "$1: a second start was not refused"
  e2e_focus "$box"
  xdotool key Return
  e2e_wait_exit
  SCRIBLET_PID="$first"
  # The text goes to disk at most 2 s after typing pauses.
  sleep 3
  ls "$XDG_RUNTIME_DIR"/scriblet/*.recovery >/dev/null 2>&1 \
    || fail "$1: no recovery file in the session's folder: $(ls -la "$XDG_RUNTIME_DIR"/scriblet 2>&1)"
  [ "$(stat -c %a "$XDG_RUNTIME_DIR/scriblet")" = 700 ] || fail "$1: the session's folder is open to others"
  kill -KILL "$SCRIBLET_PID"
  wait "$SCRIBLET_PID" 2>/dev/null || true
  # The warning, then the offer of the typed text, answered Yes.
  start_after_warning "$1 (restart)" 2
  win="$(e2e_window)"
  e2e_focus "$win"
  e2e_text_is "saved typed $1" || fail "$1: the window shows '$(xclip -o -selection primary 2>/dev/null)'"
  xdotool key F12
  e2e_wait_exit
  [ "$(cat "$(e2e_file .dat)")" = "saved typed $1" ] || fail "$1: the exit saved $(cat "$(e2e_file .dat)")"
}

# The state folder made by another user, the folders above open to all.
mkdir -p "$state_parent"
chmod 755 "$E2E_DIR" "$HOME" "$HOME/.local"
chmod 1777 "$state_parent"
fresh
as_nobody mkdir -m 700 "$state"
start_after_warning "another user's folder"
type_kill_restore "other user"
[ -z "$(ls -A "$state")" ] || fail "something was written in the other user's folder"
rm -rf "$state"

# A link another user planted in the folder's place.
fresh
mkdir -m 777 "$E2E_DIR/elsewhere"
chown nobody "$E2E_DIR/elsewhere"
as_nobody ln -s "$E2E_DIR/elsewhere" "$state"
start_after_warning "planted link"
type_kill_restore "link"
[ -z "$(ls -A "$E2E_DIR/elsewhere")" ] || fail "a file was written through the planted link"
rm -f "$state"

# A full file system.
fresh
mkdir -p "$state"
mount -t tmpfs -o size=128k tmpfs "$state" || fail "cannot mount a small tmpfs"
dd if=/dev/zero of="$state/filler" bs=4k 2>/dev/null || true
start_after_warning "full file system"
type_kill_restore "full"
umount "$state"

# A recovery file left in the usual folder before its file system filled
# up: the next start warns, and offers the text all the same.
fresh
mount -t tmpfs -o size=256k,mode=700 tmpfs "$state" || fail "cannot mount a small tmpfs"
e2e_start
[ "$(e2e_answer_messages Return)" = 0 ] || fail "a start with room in the state folder warned"
e2e_focus "$(e2e_window)"
e2e_type_at_end "before full" || fail "the typed text did not arrive"
sleep 3
ls "$state"/*.recovery >/dev/null 2>&1 || fail "no recovery file in the usual folder"
kill -KILL "$SCRIBLET_PID"
wait "$SCRIBLET_PID" 2>/dev/null || true
dd if=/dev/zero of="$state/filler" bs=4k 2>/dev/null || true
start_after_warning "filled since" 2
e2e_focus "$(e2e_window)"
e2e_text_is "saved before full" || fail "the window shows '$(xclip -o -selection primary 2>/dev/null)'"
ls "$state"/*.recovery >/dev/null 2>&1 && fail "the earlier recovery file stayed where it was"
xdotool key F12
e2e_wait_exit
[ "$(cat "$(e2e_file .dat)")" = "saved before full" ] || fail "the exit saved $(cat "$(e2e_file .dat)")"
umount "$state"

# Neither folder works: the warning says a kill loses the text.
fresh
mount -t tmpfs -o size=128k tmpfs "$state" || fail "cannot mount a small tmpfs"
dd if=/dev/zero of="$state/filler" bs=4k 2>/dev/null || true
(
  export XDG_RUNTIME_DIR="$full"
  mount -t tmpfs -o size=128k tmpfs "$full" || fail "cannot mount a small tmpfs"
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  start_after_warning "no folder works"
  e2e_focus "$(e2e_window)"
  xdotool key F12
  e2e_wait_exit
) || exit 1
umount "$state"

# A state folder that works: no warning at all.
fresh
e2e_start
[ "$(e2e_answer_messages Return)" = 0 ] || fail "a start with a working state folder warned"
e2e_focus "$(e2e_window)"
xdotool key F12
e2e_wait_exit
echo PASS
