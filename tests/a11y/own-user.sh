#!/usr/bin/env bash
# own-user.sh COMMAND...: runs COMMAND under a user id of its own that no
# other process on the machine has, chosen now, and ends whatever is left
# under that id afterwards. A screen reader refuses to start while another
# of the same user runs anywhere on the machine: this keeps test runs in
# parallel, the sanitizer pass and a tester's own one apart.
# The id gets an account (the message bus asks for the user's entry) named
# scriblet-a11y-ID, removed afterwards. The id is in A11Y_OWN_UID for
# COMMAND; COMMAND's files must be readable by it (the caller copies them to
# a folder it can read).
# Without root, COMMAND runs as the caller, and exits 77 (skipped) when the
# caller already runs a screen reader.
set -euo pipefail

own_uid_free() { ! ps -e -o uid= | grep -qx " *$1"; }

if [ "$(id -u)" -ne 0 ]; then
  if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "a screen reader of this user is running: skipped" >&2
    exit 77
  fi
  A11Y_OWN_UID="$(id -u)" exec "$@"
fi

# A lock per user id held for the whole run, so that two runs that pick the
# same free id at once do not both take it.
lockdir=/tmp/scriblet-own-users
mkdir -p "$lockdir"

# Accounts that a run killed before its end left behind: their lock is free.
own_user_remove_stale() {
  local name id
  for name in $(getent passwd | cut -d: -f1 | grep '^scriblet-a11y-[0-9]*$' || true); do
    id="${name#scriblet-a11y-}"
    (flock -n 8 && own_uid_free "$id" && userdel "$name" 2>/dev/null) 8>"$lockdir/$id.lock" || true
  done
}
own_user_remove_stale

uid=
for _ in $(seq 50); do
  candidate=$((3000000 + RANDOM * 32 + RANDOM % 32))
  exec 9>"$lockdir/$candidate.lock"
  if flock -n 9 && own_uid_free "$candidate" && ! getent passwd "$candidate" >/dev/null; then
    uid=$candidate
    break
  fi
  exec 9>&-
done
[ -n "$uid" ] || { echo "no free user id" >&2; exit 1; }
name="scriblet-a11y-$uid"
useradd --key UID_MAX=4000000 --uid "$uid" --gid nogroup --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$name"

# own_user_stop: ends every process left under the id, by its process id.
own_user_stop() {
  local pid pids
  for _ in 1 2 3; do
    pids="$(ps -e -o pid=,uid= | awk -v u="$uid" '$2 == u { print $1 }')"
    [ -n "$pids" ] || return 0
    for pid in $pids; do kill -KILL "$pid" 2>/dev/null || true; done
    sleep 0.2
  done
}
trap 'own_user_stop; userdel "$name" 2>/dev/null || true; rm -f "$lockdir/$uid.lock"' EXIT

status=0
A11Y_OWN_UID=$uid setpriv --reuid="$uid" --regid=nogroup --clear-groups --inh-caps=-all "$@" 9>&- || status=$?
exit $status
