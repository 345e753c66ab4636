#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmark scripts
# need; skips what is present.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librsvg2-dev libcairo2-dev libfontconfig-dev fonts-dejavu-core
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libnotify-dev
  libboost1.81-dev libssl-dev libcurl4-openssl-dev libpugixml-dev
  libsecret-1-dev libspdlog-dev libpqxx-dev clang-14 libclang-rt-14-dev
  libsdl2-image-dev postgresql gnome-keyring dbus-x11 curl
  redis-server libhiredis-dev haproxy
  xvfb xauth time bc xdg-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
