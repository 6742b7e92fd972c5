#!/usr/bin/env bash
# A private CUPS server with one raw queue whose backend writes every job to a
# file, for the print tests. It never touches the machine's own CUPS setup.
#
#   scripts/print-queue.sh start DIR     start the server; state and output in DIR
#   scripts/print-queue.sh stop DIR      stop it
#   scripts/print-queue.sh env DIR       print the variables that reach it
#   scripts/print-queue.sh run [--no-queue] -- CMD...
#                                        start, run CMD with those variables, stop;
#                                        --no-queue: a server without any queue
#
# Clients find the server through CUPS_SERVER (a Unix socket in DIR) and the
# queue through PRINTER / LPDEST; PRINT_PROXY names the proxy that tests put
# in front of the server to make it misbehave (print-proxy.py). Jobs land in DIR/out/job-<id>.pdf. The
# queue is not the server's default. Under run, HOME is a fresh directory in
# DIR, so that the user's own CUPS settings (~/.cups) are neither read nor
# written.
set -euo pipefail

QUEUE=scriblet-test
CUPS_LIB=${CUPS_LIB:-/usr/lib/cups}

die() { echo "print-queue: $*" >&2; exit 1; }

write_config() {
  local dir=$1 user group
  mkdir -p "$dir"/{etc,spool/tmp,cache,state,log,out,lib/backend}
  chmod 0755 "$dir" "$dir"/out
  if [ "$(id -u)" -eq 0 ]; then user=lp; group=lp; else user=$(id -un); group=$(id -gn); fi
  # The server programs come from the installed CUPS; the backend is ours.
  local sub
  for sub in cgi-bin daemon driver filter monitor notifier; do
    [ -e "$CUPS_LIB/$sub" ] && ln -sfn "$CUPS_LIB/$sub" "$dir/lib/$sub"
  done
  cat >"$dir/lib/backend/scribletfile" <<EOF
#!/bin/sh
# No arguments: announce the device. Otherwise copy the job to the output dir.
if [ \$# -eq 0 ]; then echo 'direct scribletfile "Scriblet test" "Scriblet test file"'; exit 0; fi
out="$dir/out"
if [ -n "\$6" ]; then cat "\$6"; else cat; fi >"\$out/.job-\$1.part" || exit 1
chmod 0644 "\$out/.job-\$1.part"
mv "\$out/.job-\$1.part" "\$out/job-\$1.pdf"
EOF
  # Mode 0700: the server runs such a backend as its own user (root), which
  # may write to the output directory.
  chmod 0700 "$dir/lib/backend/scribletfile"
  cat >"$dir/etc/cups-files.conf" <<EOF
User $user
Group $group
SystemGroup root
ServerRoot $dir/etc
ServerBin $dir/lib
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FatalErrors none
Sandboxing relaxed
EOF
  cat >"$dir/etc/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
}

socket_of() { echo "$1/cups.sock"; }

cmd_start() {
  local dir with_queue=${2:-yes}
  dir=$(realpath -m "$1")
  [ ${#dir} -lt 90 ] || die "state directory path too long for a socket: $dir"
  command -v cupsd >/dev/null || die "cupsd is not installed (scripts/deps.sh test)"
  write_config "$dir"
  cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/server.pid"
  export CUPS_SERVER
  CUPS_SERVER=$(socket_of "$dir")
  local i
  for i in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    kill -0 "$(cat "$dir/server.pid")" 2>/dev/null || { cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null; die "cupsd did not start"; }
    sleep 0.05
  done
  lpstat -r 2>/dev/null | grep -q "is running" || die "cupsd does not answer"
  [ "$with_queue" = yes ] || return 0
  # Raw: the job reaches the backend as the client sent it (Qt's PDF).
  lpadmin -p "$QUEUE" -E -v "scribletfile:/out" -m raw 2>/dev/null \
    || lpadmin -p "$QUEUE" -E -v "scribletfile:/out" || die "cannot create the queue"
  lpadmin -p "$QUEUE" -o printer-error-policy=abort-job >/dev/null 2>&1 || true
  cupsenable "$QUEUE" && cupsaccept "$QUEUE"
}

cmd_stop() {
  local dir pid i
  dir=$(realpath -m "$1")
  [ -f "$dir/server.pid" ] || return 0
  pid=$(cat "$dir/server.pid")
  kill "$pid" 2>/dev/null || true
  for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$pid" 2>/dev/null || true
  rm -f "$dir/server.pid"
}

cmd_env() {
  local dir
  dir=$(realpath -m "$1")
  echo "CUPS_SERVER=$(socket_of "$dir")"
  echo "PRINTER=$QUEUE"
  echo "LPDEST=$QUEUE"
  echo "PRINT_QUEUE_OUTPUT=$dir/out"
  echo "PRINT_PROXY=$(realpath "$(dirname "$0")")/print-proxy.py"
}

cmd_run() {
  local with_queue=yes
  [ "${1:-}" = --no-queue ] && { with_queue=no; shift; }
  [ "${1:-}" = -- ] && shift
  [ $# -gt 0 ] || die "run: no command"
  local rc=0
  RUN_DIR=$(mktemp -d /tmp/scriblet-pq.XXXXXX)
  trap 'cmd_stop "$RUN_DIR"; rm -rf "$RUN_DIR"' EXIT
  cmd_start "$RUN_DIR" "$with_queue"
  mkdir -p "$RUN_DIR/home"
  env $(cmd_env "$RUN_DIR") PRINT_QUEUE_DIR="$RUN_DIR" HOME="$RUN_DIR/home" "$@" || rc=$?
  return $rc
}

case "${1:-}" in
  start) [ $# -eq 2 ] || die "usage: start DIR"; cmd_start "$2" ;;
  stop) [ $# -eq 2 ] || die "usage: stop DIR"; cmd_stop "$2" ;;
  env) [ $# -eq 2 ] || die "usage: env DIR"; cmd_env "$2" ;;
  run) shift; cmd_run "$@" ;;
  *) die "usage: $0 start DIR | stop DIR | env DIR | run -- CMD..." ;;
esac
