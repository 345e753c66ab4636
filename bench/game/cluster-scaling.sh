#!/usr/bin/env bash
# The cluster's scaling under one closed-loop load: one node on one core,
# then three nodes on three cores with the players of each game on one node
# (shared) and on two different nodes (split); then split again in open loop
# at half its saturated rate, for the round trip of a move below saturation.
# Prints each run's relayed moves/s and move round trip, and the ratios.
# Usage: bench/game/cluster-scaling.sh BUILD_DIR [GAMES [SECONDS]]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
games=${2:-200}
seconds=${3:-10}
here=$(cd "$(dirname "$0")/../.." && pwd)
# A cluster folder of this run's own, so other clusters on the machine stay apart.
TMPDIR=$(mktemp -d)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

run() {
  "$here/bench/game/run-cluster-load.sh" "$build" "$@" --games "$games" --seconds "$seconds" --threads 4
}
rate() { sed -n 's|^relayed moves/s: ||p' <<<"$1"; }
trip() { sed -n 's|^move round trip: ||p' <<<"$1"; }

one=$(run 1)
shared=$(run 3)
split=$(run 3 --split)
below=$(run 3 --split --open-loop "$(( $(rate "$split") / 2 ))")
printf 'one node:            %8s moves/s  round trip %s\n' "$(rate "$one")" "$(trip "$one")"
printf 'three nodes, shared: %8s moves/s  round trip %s\n' "$(rate "$shared")" "$(trip "$shared")"
printf 'three nodes, split:  %8s moves/s  round trip %s\n' "$(rate "$split")" "$(trip "$split")"
printf 'split, open loop at half that rate: %s moves/s, round trip %s\n' "$(rate "$below")" "$(trip "$below")"
awk -v a="$(rate "$one")" -v b="$(rate "$shared")" -v c="$(rate "$split")" \
  'BEGIN { printf "shared / one: %.2f x; split / one: %.2f x\n", b / a, c / a }'
