#!/usr/bin/env bash
# A game-server cluster on this machine, all on free loopback ports with its
# folders under one temporary directory: escoba-idp, Redis (append-only file,
# fsync every second), N escoba-server nodes and HAProxy in front of them
# (HTTP mode, so WebSocket upgrades pass; leastconn; health checks on
# /readyz). Prints the public address.
# Usage: scripts/cluster.sh up N [BUILD_DIR]    (BUILD_DIR defaults to build)
#        scripts/cluster.sh down
#        scripts/cluster.sh haproxy-config FRONT_PORT NODE_PORT...   (prints it)
# SERVER_OPTIONS are added to every node's command line. BALANCE replaces
# HAProxy's leastconn (e.g. "url_param pair": players whose address names
# the same pair go to the same node, hashed consistently).
set -euo pipefail
state=${TMPDIR:-/tmp}/escoba-cluster.$(id -u)

# A port nobody listens on: random in the unprivileged range, checked with ss.
free_port() {
  for _ in $(seq 200); do
    local p=$((20000 + RANDOM % 40000))
    ss -Htln "sport = :$p" | grep -q . || { echo "$p"; return 0; }
  done
  echo "no free port found" >&2; return 1
}

# Starts a server with --listen 127.0.0.1:0 in the background; prints its port.
start_listening() {
  local out=$1; shift
  "$@" >"$out" 2>"$out.err" &
  echo $! >>"$dir/pids"
  for _ in $(seq 100); do
    if port=$(grep -o 'listening on 127.0.0.1:[0-9]*' "$out" | head -1 | cut -d: -f2); [ -n "$port" ]; then
      echo "$port"; return 0
    fi
    sleep 0.1
  done
  echo "$1 did not start:" >&2; cat "$out.err" >&2; return 1
}

wait_ready() {
  for _ in $(seq 100); do
    curl -fs "http://127.0.0.1:$1/readyz" >/dev/null && return 0
    sleep 0.1
  done
  echo "node on port $1 is not ready" >&2; return 1
}

haproxy_config() {
  local front=$1; shift
  cat <<CFG
global
  log stderr format short local0 warning
defaults
  mode http
  log global
  option httplog
  timeout connect 2s
  timeout client 60s
  timeout server 60s
  # An open WebSocket is a tunnel; the game's own heartbeat keeps it alive.
  timeout tunnel 1h
  # A node that died is skipped at connect time, before its checks fail:
  # every retry goes to another node.
  option redispatch 1
  retries 3
frontend escoba
  bind 127.0.0.1:$front
  default_backend nodes
backend nodes
  balance ${BALANCE:-leastconn}
  option httpchk GET /readyz
  http-check expect status 200
  default-server inter 500ms fall 2 rise 1
CFG
  [ -z "${BALANCE:-}" ] || echo "  hash-type consistent"
  local i=1
  for port in "$@"; do echo "  server node$i 127.0.0.1:$port check"; i=$((i + 1)); done
}

up() {
  local n=${1:?number of nodes}
  local build
  build=$(cd "${2:-build}" && pwd)
  [ -e "$state" ] && { echo "a cluster is already up ($(cat "$state")); scripts/cluster.sh down first" >&2; exit 1; }
  dir=$(mktemp -d "${TMPDIR:-/tmp}/escoba-cluster.XXXXXX")
  echo "$dir" >"$state"
  : >"$dir/pids"
  trap 'echo "start failed; stopping what started" >&2; down' ERR

  local idp
  idp=$(start_listening "$dir/idp.out" "$build/escoba-idp" serve --listen 127.0.0.1:0 --data "$dir/idp")
  local redis_port
  redis_port=$(free_port)
  mkdir -p "$dir/redis"
  redis-server --port "$redis_port" --bind 127.0.0.1 --dir "$dir/redis" --save "" \
    --appendonly yes --appendfsync everysec --logfile "$dir/redis/redis.log" >/dev/null 2>&1 &
  echo $! >>"$dir/pids"
  for _ in $(seq 100); do redis-cli -p "$redis_port" ping 2>/dev/null | grep -q PONG && break; sleep 0.1; done

  local ports=()
  for i in $(seq "$n"); do
    mkdir -p "$dir/node$i/games"
    ports+=("$(start_listening "$dir/node$i/out" "$build/escoba-server" --listen 127.0.0.1:0 \
      --trust-google "http://127.0.0.1:$idp" --game-logs "$dir/node$i/games" \
      --cluster "redis://127.0.0.1:$redis_port/0" --node-id "node$i" --max-waiting-per-address 1024 \
      ${SERVER_OPTIONS:-})")
    wait_ready "${ports[-1]}"
  done
  local front
  front=$(free_port)
  haproxy_config "$front" "${ports[@]}" >"$dir/haproxy.cfg"
  haproxy -f "$dir/haproxy.cfg" -db >"$dir/haproxy.out" 2>&1 &
  echo $! >>"$dir/pids"
  for _ in $(seq 100); do curl -fs "http://127.0.0.1:$front/readyz" >/dev/null && break; sleep 0.1; done
  trap - ERR
  echo "folders: $dir"
  echo "identity provider: http://127.0.0.1:$idp"
  echo "redis: redis://127.0.0.1:$redis_port/0"
  echo "nodes: ${ports[*]}"
  echo "public address: 127.0.0.1:$front"
}

down() {
  [ -e "$state" ] || { echo "no cluster is up"; return 0; }
  dir=$(cat "$state")
  # Nodes first, while Redis still takes their hand-overs; Redis last.
  if [ -f "$dir/pids" ]; then
    tac "$dir/pids" | while read -r pid; do kill "$pid" 2>/dev/null || true; done
    for pid in $(cat "$dir/pids"); do
      for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done
  fi
  rm -rf "$dir" "$state"
  echo "cluster stopped"
}

case "${1:-}" in
  up) shift; up "$@" ;;
  down) down ;;
  haproxy-config) shift; haproxy_config "$@" ;;
  *) echo "usage: $0 up N [BUILD_DIR] | down" >&2; exit 2 ;;
esac
