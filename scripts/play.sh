#!/usr/bin/env bash
# Installs only what playing needs, builds the game and its servers (no
# tests, no benchmarks) into build-play/, and opens the game in a window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" play
"$root/scripts/build.sh" "$root/build-play" -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF
exec "$root/build-play/velmora" "$@"
