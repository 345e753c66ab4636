#!/bin/sh
# Starts escoba-idp and escoba-server on free loopback ports with their own
# temporary folders, runs escoba-load against them, and stops both.
#   bench/game/run-game-load.sh [BUILD_DIR] [escoba-load options...]
# e.g. bench/game/run-game-load.sh build --games 200 --seconds 10
#      bench/game/run-game-load.sh build --games 100 --seconds 10 --open-loop 2000
#      bench/game/run-game-load.sh build --games 1 --idle 20000 --seconds 10
#      bench/game/run-game-load.sh build --games 10 --idle 5000 --ramp-rate 1000 --seconds 5
#      bench/game/run-game-load.sh build --games 5000 --private --seconds 10 --open-loop 5000
# Churn and stalls, with the server's time limits shortened so they fire
# within the run (SERVER_OPTIONS adds to the server's command line):
#      SERVER_OPTIONS="$(cat bench/game/short-limits.txt)" bench/game/run-game-load.sh build \
#        --games 100 --seconds 20 --churn 20 --stall 0.05 --stall-seconds 8
set -eu
build=$(cd "${1:-build}" && pwd)
[ $# -gt 0 ] && shift
work=$(mktemp -d)
# Thousands of idle players need as many descriptors on each side.
ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)" || true
idp_pid=""
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [ -n "$idp_pid" ] && kill "$idp_pid" 2>/dev/null && wait "$idp_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The port a server printed on its "listening on HOST:PORT" line.
port_of() {
  for _ in $(seq 100); do
    line=$(grep -m1 '^listening on ' "$1" 2>/dev/null || true)
    [ -n "$line" ] && { echo "${line##*:}"; return 0; }
    sleep 0.1
  done
  echo "no listening line in $1" >&2
  return 1
}

"$build/escoba-idp" serve --listen 127.0.0.1:0 --data "$work/idp" >"$work/idp.out" 2>"$work/idp.log" &
idp_pid=$!
idp_port=$(port_of "$work/idp.out")

# The per-connection rate limit is meant for people; scripted players answer
# at once, so it is lifted here; so are the caps on users and pending logins
# (idle crowds), on connections waiting to log in (all from one address,
# thousands at once) and on the lobby (thousands of players between games).
# Rooms: 100 in each group.
# The server gets core 0 and the players the others: on loopback a sender
# wakes its receiver on its own core, so sharing cores would measure the
# scheduler rather than the server.
cores=$(nproc)
taskset -c 0 "$build/escoba-server" --listen 127.0.0.1:0 --trust-google "http://127.0.0.1:$idp_port" \
  --rooms-per-group 100 --rate 1000000 --burst 1000000 --max-users 200000 --max-pending-logins 200000 --lobby-capacity 200000 \
  --max-waiting-logins 200000 --max-waiting-per-address 200000 \
  --log-level warn ${SERVER_OPTIONS:-} \
  >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
server_port=$(port_of "$work/server.out")

${LOAD_WRAPPER:-} taskset -c "${LOAD_CORES:-1-$((cores - 1))}" "$build/escoba-load" --server "ws://127.0.0.1:$server_port" --server-pid "$server_pid" \
  --idp-data "$work/idp" --idp "$build/escoba-idp" "$@"
