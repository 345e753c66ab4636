#!/usr/bin/env bash
# A node killed under load: scripts/cluster.sh up 3 (Redis, 3 nodes, HAProxy
# hashing each pair of players to one node, since a player is not yet
# forwarded to a game owned by another node), GAMES games through HAProxy at
# a paced rate, one game per pair, and SIGKILL of node 2 after KILL_AFTER
# seconds. The players of its games come back through HAProxy and rejoin
# them on another node. Prints escoba-load's figures: the share of games
# that finished and the longest pause a player saw in a running game.
# Usage: bench/game/run-node-kill.sh BUILD_DIR [GAMES] [KILL_AFTER_S] [escoba-load options...]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
games=${2:-200}
kill_after=${3:-8}
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")/../.." && pwd)
# A cluster of its own, whatever else runs cluster.sh on this machine.
TMPDIR=$(mktemp -d)
export TMPDIR
export BALANCE="${BALANCE:-url_param pair}"
export SERVER_OPTIONS="--rooms-per-group 100 --rate 1000000 --burst 1000000 --log-level warn"
trap '"$here/scripts/cluster.sh" down >/dev/null; rmdir "$TMPDIR"' EXIT
up=$("$here/scripts/cluster.sh" up 3 "$build")
dir=$(sed -n 's/^folders: //p' <<<"$up")
front=$(sed -n 's/^public address: 127.0.0.1://p' <<<"$up")
listener() { ss -Htlnp "sport = :$1" | grep -o 'pid=[0-9]*' | head -1 | cut -d= -f2; }
read -r -a ports <<<"$(sed -n 's/^nodes: //p' <<<"$up")"
victim=$(listener "${ports[1]}")
# The survivors' CPU is what escoba-load can still read at the end.
survivors=(--server-pid "$(listener "${ports[0]}")" --server-pid "$(listener "${ports[2]}")")
(
  sleep "$kill_after"
  games_on_victim=$(ls "$dir/node2/games" | wc -l)
  kill -KILL "$victim"
  echo "killed node 2 (pid $victim) at ${kill_after} s; it had finished $games_on_victim games" >&2
) &
killer=$!
"$build/escoba-load" --server "ws://127.0.0.1:$front" "${survivors[@]}" --idp-data "$dir/idp" \
  --idp "$build/escoba-idp" --games "$games" --one-game --rejoin --open-loop 1000 --seconds 240 "$@"
wait "$killer"
for i in 1 3; do echo "node $i recorded $(ls "$dir/node$i/games" | wc -l) games"; done
