#!/usr/bin/env bash
# escoba-load against a cluster from scripts/cluster.sh: N nodes, each pinned
# to a core of its own (0 .. N-1), Redis on core N, the players on the rest;
# each game plays on one node. Prints escoba-load's figures and Redis's CPU.
# Usage: bench/game/run-cluster-load.sh BUILD_DIR N [escoba-load options...]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
n=${2:?nodes}
shift 2
here=$(cd "$(dirname "$0")/../.." && pwd)
export SERVER_OPTIONS="--rooms-per-group 100 --rate 1000000 --burst 1000000 --max-users 200000
  --max-pending-logins 200000 --lobby-capacity 200000 --log-level warn"
trap '"$here/scripts/cluster.sh" down >/dev/null' EXIT
up=$("$here/scripts/cluster.sh" up "$n" "$build")
dir=$(sed -n 's/^folders: //p' <<<"$up")
redis_port=$(sed -n 's|^redis: redis://127.0.0.1:\([0-9]*\)/0|\1|p' <<<"$up")
args=()
core=0
for port in $(sed -n 's/^nodes: //p' <<<"$up"); do
  pid=$(ss -Htlnp "sport = :$port" | grep -o 'pid=[0-9]*' | head -1 | cut -d= -f2)
  taskset -pc "$core" "$pid" >/dev/null
  args+=(--server "ws://127.0.0.1:$port" --server-pid "$pid")
  core=$((core + 1))
done
redis_pid=$(ss -Htlnp "sport = :$redis_port" | grep -o 'pid=[0-9]*' | head -1 | cut -d= -f2)
taskset -pc "$core" "$redis_pid" >/dev/null
cores=$(nproc)
taskset -c "$((core + 1))-$((cores - 1))" "$build/escoba-load" "${args[@]}" --idp-data "$dir/idp" \
  --idp "$build/escoba-idp" "$@"
echo "redis CPU: $(ps -o cputime= -p "$redis_pid")"
