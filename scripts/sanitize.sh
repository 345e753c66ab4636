#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers into
# its own folder, runs the whole suite and a few hundred games under them.
# Slow, so not part of the default CI run. Usage: scripts/sanitize.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-sanitize}
# A sanitized compile takes much memory: JOBS=4 on a small machine.
jobs=${JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs"
# Leaks of the system's own libraries (fontconfig, the display and sound
# drivers) are theirs, not ours.
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0"
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$build" && ctest --output-on-failure -j"$jobs")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for kind in "2 facil" "2 dificil" "4 facil" "4 dificil"; do
  set -- $kind
  XDG_DATA_HOME="$data" "$build/velmora" --headless --autoplay --seats "$1" --strength "$2" --games 60 --seed 7 \
    --log "$data/games-$1-$2.jsonl" >/dev/null
done
"$build/escoba-sim" --players dificil,random,facil,dificil --games 2000 --seed 3 >/dev/null
"$build/escoba-sim" --players random,facil --games 2000 --seed 4 >/dev/null
echo "sanitize: the suite, 240 autoplay games and 4000 simulated games ran clean"
