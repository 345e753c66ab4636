#!/usr/bin/env bash
# Two headless apps, both named ANA, play GAMES whole online games against
# each other through escoba-idp and escoba-server started here on free
# loopback ports, each with its own temporary folders. Prints each app's
# result, the games the server recorded, whether each app's game log is the
# server's record as that device could see it, and the time taken. The apps'
# clocks run SCALE times faster than the wall clock (1: a game takes minutes).
# Usage: scripts/online-pair.sh BUILD_DIR [GAMES] [SCALE]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
games=${2:-1}
scale=${3:-1}
assets=$(cd "$(dirname "$0")/../assets" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Starts a server with --listen 127.0.0.1:0 and puts the port it bound in
# the variable named first. Not in $(...): the server's pid must reach this
# shell's clean-up list.
start() {
  local var=$1 out=$2; shift 2
  "$@" >"$out" 2>&1 &
  pids+=($!)
  local port
  for _ in $(seq 100); do
    if port=$(grep -o 'listening on 127.0.0.1:[0-9]*' "$out" | head -1 | cut -d: -f2); [ -n "$port" ]; then
      printf -v "$var" '%s' "$port"; return 0
    fi
    sleep 0.1
  done
  echo "$* did not start; its output:" >&2; cat "$out" >&2; return 1
}

start idp_port "$work/idp.out" "$build/escoba-idp" serve --listen 127.0.0.1:0 --data "$work/idp"
issuer="http://127.0.0.1:$idp_port"
start game_port "$work/game.out" "$build/escoba-server" --listen 127.0.0.1:0 --trust-google "$issuer" \
  --game-logs "$work/games"
mkdir -p "$work/config/velmora-escoba"
sed -e "s|\"game_server_port\": [0-9]*|\"game_server_port\": $game_port|" \
    -e "s|\"issuer\": \"[^\"]*\"|\"issuer\": \"$issuer\"|" "$assets/settings.json" \
    >"$work/config/velmora-escoba/settings.json"

started=$(date +%s)
app_pids=()
for n in 1 2; do
  "$build/escoba-idp" token --data "$work/idp" --sub "300$n" --name ANA --email "" >"$work/token$n"
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share$n" "$build/velmora" --headless --autoplay --online \
    --games "$games" --seed "$n" --id-token-file "$work/token$n" --time-scale "$scale" --log "$work/log$n.jsonl" \
    >"$work/app$n.out" 2>&1 &
  app_pids+=($!)
done
status=0
for n in 1 2; do
  if wait "${app_pids[$((n - 1))]}"; then echo "app $n: $(tail -1 "$work/app$n.out")"
  else status=1; echo "app $n failed:"; cat "$work/app$n.out"; fi
done
echo "games recorded by the server: $(ls "$work/games" 2>/dev/null | wc -l)"
# Each device's log of game k beside the server's k-th record (in the order
# written): the same but for "t", the opponent's hands (0 in the device's
# log) and the "game" counter.
mapfile -t records < <(ls -tr "$work/games"/*.jsonl 2>/dev/null)
for n in 1 2; do
  awk -v out="$work/dev$n-" '/"ev":"game"/ {k++} k {print > (out k ".jsonl")}' "$work/log$n.jsonl" 2>/dev/null
  for k in $(seq "${#records[@]}"); do
    mine="$work/dev$n-$k.jsonl"
    [ -s "$mine" ] || { echo "app $n: no log of game $k"; status=1; continue; }
    seat=$(jq -c 'select(.ev == "hand" and .cards != [0,0,0]) | .seat' "$mine" | head -1)
    seen='if .ev == "hand" and .seat != '"$seat"' then .cards = [0,0,0] else . end | del(.game)'
    if diff <(jq -c "$seen" "${records[$((k - 1))]}") <(jq -c "del(.t) | $seen" "$mine") >"$work/diff$n-$k"; then
      echo "app $n, game $k (seat $seat): its log is the server's record as it could see it"
    else status=1; echo "app $n, game $k (seat $seat): its log differs from the server's record:"; head -10 "$work/diff$n-$k"; fi
  done
done
echo "real time: $(( $(date +%s) - started )) s for $games game(s) on $(nproc) cores"
exit $status
