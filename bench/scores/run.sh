#!/usr/bin/env bash
# The score server's figures on SQLite and on a throwaway PostgreSQL cluster,
# the latter twice: durable commits (the default) and with
# synchronous_commit=off, which an operator may choose for the role.
# Usage: bench/scores/run.sh [build-folder] [escoba-scores-load options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
load=$build/escoba-scores-load
[[ -x $load ]] || { echo "missing $load: build it first" >&2; exit 1; }
echo "== SQLite ($(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg))"
"$load" "$@"
echo "== PostgreSQL"
"$root/scripts/with-postgres.sh" run bash -c '"$0" --database "$VELMORA_POSTGRES_URL" "$@"' "$load" "$@"
echo "== PostgreSQL, synchronous_commit=off"
VELMORA_POSTGRES_OPTIONS="-c synchronous_commit=off" \
  "$root/scripts/with-postgres.sh" run bash -c '"$0" --database "$VELMORA_POSTGRES_URL" "$@"' "$load" "$@"
