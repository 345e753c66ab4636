#!/bin/sh
# What idle logged-in players cost the game server: resident memory per
# player and the share of one core its heartbeats take (a ping to every
# player each interval and its pong back), with one game at 10 moves a
# second beside them so that the run measures something.
#   bench/game/idle-players.sh [BUILD_DIR] [PLAYERS] [SECONDS]
# e.g. bench/game/idle-players.sh build-rel 19500 10
# Each side needs a descriptor per player: PLAYERS stays under `ulimit -Hn`.
set -eu
build=${1:-build}
players=${2:-19500}
seconds=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)
out=$(bash "$here/run-game-load.sh" "$build" --games 1 --open-loop 10 --idle "$players" --ramp-rate 5000 \
  --seconds "$seconds" 2>&1) || { echo "$out" >&2; exit 1; }
echo "$out" | grep -E '^(idle players|ramp|window):'
echo "$out" | python3 -c '
import re, sys
text = sys.stdin.read()
m = re.search(r"idle players: (\d+); server memory: (\d+) KiB before the players, (\d+) KiB with them", text)
w = re.search(r"window: ([\d.]+) s; server CPU: ([\d.]+) s", text)
if not m or not w:
    sys.exit("the load run printed no memory or CPU line")
players, before, after = map(int, m.groups())
wall, cpu = map(float, w.groups())
print(f"memory per idle logged-in player: {(after - before) / players:.2f} KiB")
print(f"server CPU with {players} idle players: {100 * cpu / wall:.1f} % of one core")
'
