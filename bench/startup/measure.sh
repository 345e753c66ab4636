#!/usr/bin/env bash
# Time from launch to the first drawn frame, and peak resident memory, under
# Xvfb (the X server is started once, before the runs). The app quits right
# after presenting its first frame; the time runs from exec to that exit, so
# it includes a short teardown. Median of 5 runs.
# Usage: bench/startup/measure.sh [build-folder]   (default: build)
# Measures the menu (`velmora --quit-after-first-frame`) when the app offers
# it, else a table (`velmora --table --quit-after-first-frame`).
set -euo pipefail
if [[ ${1:-} != --inside-xvfb ]]; then
  build=$(cd "${1:-build}" && pwd)
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" --inside-xvfb "$build"
fi
velmora=$2/velmora
[[ -x $velmora ]] || { echo "missing $velmora: build it first" >&2; exit 1; }

if "$velmora" --help 2>&1 | grep -q -- --quit-after-first-frame; then
  what="menu"; args=(--quit-after-first-frame)
else
  what="table"; args=(--table --quit-after-first-frame)
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
times=() peaks=()
for run in 1 2 3 4 5; do
  start=$(date +%s%N)
  peak=$(XDG_DATA_HOME=$data /usr/bin/time -f %M "$velmora" "${args[@]}" 2>&1 >/dev/null | tail -n 1)
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
  peaks+=("$peak")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
echo "velmora ${args[*]}: first frame of the $what"
echo "  runs (ms):        ${times[*]}"
printf '  ms to first frame (median of 5): %d\n' "$(median "${times[@]}")"
printf '  peak RSS (median of 5):          %.1f MB\n' "$(echo "$(median "${peaks[@]}") / 1024" | bc -l)"
