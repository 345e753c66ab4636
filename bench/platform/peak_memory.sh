#!/usr/bin/env bash
# Peak resident memory and idle CPU of a window at a table and at the menu, under Xvfb:
#  - busy_table_window: 40 cards, 10 flying for 4 s, then nothing moves;
#    CPU seconds over the next 10 s, and the peak RSS of the whole run.
#  - velmora --table: a real game; after 8 s the deal is over, and so is the
#    computer's first play when it leads, and the game waits for the player
#    (only the turn glow of the player's box plays);
#    CPU seconds over the next 10 s, and the peak RSS.
#  - velmora: the main menu, signed out (its spark flashes now and then).
# Usage: bench/platform/peak_memory.sh [build-folder]   (default: build)
set -euo pipefail
if [[ ${1:-} != --inside-xvfb ]]; then
  build=$(cd "${1:-build}" && pwd)
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" --inside-xvfb "$build"
fi
build=$2
for bin in busy_table_window velmora; do
  [[ -x $build/$bin ]] || { echo "missing $build/$bin: build it first" >&2; exit 1; }
done

measure() {
  # CPU time in ns from the scheduler's own count: clock ticks (10 ms) are too
  # coarse for figures of a few hundredths of a second.
  cpu() { awk '{print $1}' "/proc/$1/schedstat"; }
  hwm() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
  report() {  # name pid
    local a b
    a=$(cpu "$2"); sleep 10; b=$(cpu "$2")
    printf '%-22s peak RSS %6s MB   idle CPU %6.3f s over 10 s\n' "$1" "$(hwm "$2")" \
      "$(echo "($b - $a) / 1000000000" | bc -l)"
  }

  local out pid
  out=$(mktemp)
  "$build/busy_table_window" --moving 4 --still 12 >"$out" 2>/dev/null &
  pid=$!
  until grep -q still "$out"; do sleep 0.1; done
  report "busy table (40 cards)" "$pid"
  wait "$pid"
  sed -n 's/^frames/  frames/p' "$out"
  rm -f "$out"

  XDG_DATA_HOME=$(mktemp -d) "$build/velmora" --table >/dev/null 2>&1 &
  pid=$!
  sleep 8
  report "velmora --table" "$pid"
  kill -TERM "$pid"; wait "$pid" || true

  XDG_DATA_HOME=$(mktemp -d) "$build/velmora" >/dev/null 2>&1 &
  pid=$!
  sleep 8
  report "velmora (menu)" "$pid"
  kill -TERM "$pid"; wait "$pid" || true
}
measure
