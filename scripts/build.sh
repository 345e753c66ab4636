#!/usr/bin/env bash
# Configures and builds everything into build/ at the repository root. Extra
# arguments go to the configure step (test.sh turns warnings into errors with
# -DVELMORA_WERROR=ON; without it a warning never stops the build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=OFF "$@" >/dev/null
# The network code's translation units take up to 2 GB each to compile, so
# the job count follows the free memory as well as the cores.
cores=$(nproc)
mem_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo)
jobs=$(( mem_kb / (2 * 1024 * 1024) ))
[ "$jobs" -lt 1 ] && jobs=1
[ "$jobs" -gt "$cores" ] && jobs=$cores
cmake --build "$root/build" -j"$jobs"
