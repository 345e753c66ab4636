#!/usr/bin/env bash
# The score server's figures on SQLite and on a throwaway PostgreSQL cluster.
# Usage: bench/scores/run.sh [build-folder] [escoba-scores-load options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
load=$build/escoba-scores-load
[[ -x $load ]] || { echo "missing $load: build it first" >&2; exit 1; }
echo "== SQLite"
"$load" "$@"
echo "== PostgreSQL"
"$root/scripts/with-postgres.sh" run bash -c '"$0" --database "$VELMORA_POSTGRES_URL" "$@"' "$load" "$@"
