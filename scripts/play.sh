#!/usr/bin/env bash
# Installs what is missing, builds, and opens the game in a window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$root/build/velmora" "$@"
