#!/bin/sh
# The game server as a share of what this machine's loopback path allows for
# its message pattern: runs the loopback-limit folder's run.sh (a bare epoll
# server doing the same per-move frames, then bench/game/run-game-load.sh in
# the same shape) three times and prints each run's figures and the median
# ratio. The machine is noisy: compare ratios, not absolute figures.
#   bench/game/loopback-ratio.sh LOOPBACK_LIMIT_DIR [BUILD_DIR] [GAMES] [SECONDS] [THREADS] [--spin]
# e.g. bench/game/loopback-ratio.sh ../shared/loopback-limit build 50 10 4
#      bench/game/loopback-ratio.sh ../shared/loopback-limit build 50 10 4 --spin
set -eu
limit=$(cd "${1:?the loopback-limit folder (its run.sh)}" && pwd)
build=${2:-build}
games=${3:-50}; seconds=${4:-10}; threads=${5:-4}; spin=${6:-}
[ -x "$limit/run.sh" ] || [ -f "$limit/run.sh" ] || { echo "no run.sh in $limit" >&2; exit 2; }
ratios=""
for run in 1 2 3; do
  out=$(bash "$limit/run.sh" "$build" "$games" "$seconds" "$threads" $spin) || { echo "$out" >&2; exit 1; }
  echo "run $run:"
  echo "$out" | sed 's/^/  /'
  ratios="$ratios $(echo "$out" | sed -n 's/^ratio to the loopback limit: //p')"
done
median=$(echo $ratios | tr ' ' '\n' | sort -n | sed -n 2p)
echo "ratio to the loopback limit, median of 3 (games $games, threads $threads${spin:+, spinning clients}): $median"
