#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$root/build/escoba-sim" --players dificil,facil --games 1 --seed "$(date +%s)" --print "$@"
