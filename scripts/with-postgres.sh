#!/usr/bin/env bash
# A throwaway PostgreSQL cluster on loopback for tests and benchmarks.
#   with-postgres.sh start DIR     creates and starts a cluster in DIR (an empty
#                                  folder), prints its connection URL
#   with-postgres.sh stop DIR      stops it and removes DIR
#   with-postgres.sh run CMD...    runs CMD with VELMORA_POSTGRES_URL set to a
#                                  fresh cluster, then removes the cluster
# PostgreSQL refuses to run as root: as root the cluster runs as the
# unprivileged user "postgres" (made by Debian's package), else as the caller.
# Extra server settings may come in VELMORA_POSTGRES_OPTIONS (e.g. "-c fsync=off").
set -euo pipefail
bin=${VELMORA_POSTGRES_BIN:-/usr/lib/postgresql/15/bin}

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# A port nothing listens on now (ss lists the listening ones); PostgreSQL
# itself refuses a port taken meanwhile, and start() then tries another.
free_port() {
  local port
  while :; do
    port=$(( 20000 + RANDOM % 40000 ))
    ss -Hltn "sport = :$port" 2>/dev/null | grep -q . || { echo "$port"; return; }
  done
}

start() {
  local dir=$1
  [ -x "$bin/initdb" ] || { echo "no PostgreSQL binaries in $bin" >&2; exit 3; }
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  chmod 700 "$dir"
  as_owner "$bin/initdb" -N -A trust -U escoba -E UTF8 -D "$dir/data" >"$dir/initdb.log" 2>&1
  local port
  for attempt in 1 2 3 4 5; do
    port=$(free_port)
    if as_owner "$bin/pg_ctl" -D "$dir/data" -w -s -l "$dir/server.log" \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c max_connections=200 ${VELMORA_POSTGRES_OPTIONS:-}" \
        start >/dev/null 2>&1; then
      echo "postgresql://escoba@127.0.0.1:$port/postgres"
      return 0
    fi
  done
  echo "PostgreSQL did not start; see $dir/server.log" >&2
  exit 4
}

stop() {
  local dir=$1
  [ -d "$dir/data" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -s stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}

case "${1:-}" in
  start) start "$2" ;;
  stop) stop "$2" ;;
  run)
    shift
    dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-pg-XXXXXX")
    trap 'stop "$dir"' EXIT
    VELMORA_POSTGRES_URL=$(start "$dir")
    export VELMORA_POSTGRES_URL
    "$@"
    ;;
  *) echo "usage: $0 start DIR | stop DIR | run CMD..." >&2; exit 2 ;;
esac
