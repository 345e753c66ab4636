#!/usr/bin/env bash
# Configures and builds everything into build/ at the repository root, or
# into the folder given first; further arguments go to the configure step
# (test.sh turns warnings into errors with -DVELMORA_WERROR=ON; without it a
# warning never stops the build):
#   build.sh [FOLDER] [-DOPTION=VALUE...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if [ $# -gt 0 ] && [[ $1 != -* ]]; then build=$1; shift; fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=OFF "$@" >/dev/null
# The network code's translation units take up to 2 GB each to compile, so
# the job count follows the free memory as well as the cores (VELMORA_JOBS
# caps it on a shared machine).
cores=$(nproc)
mem_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo)
jobs=$(( mem_kb / (2 * 1024 * 1024) ))
[ "$jobs" -lt 1 ] && jobs=1
[ "$jobs" -gt "$cores" ] && jobs=$cores
[ -n "${VELMORA_JOBS:-}" ] && [ "$jobs" -gt "$VELMORA_JOBS" ] && jobs=$VELMORA_JOBS
cmake --build "$build" -j"$jobs"
