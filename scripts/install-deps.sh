#!/usr/bin/env bash
# Installs the Debian 12 (bookworm) packages one use of the tree needs and
# skips what is present:
#   install-deps.sh play      building and playing the game (with its servers)
#   install-deps.sh test      the above, and the tests, benchmarks and checks
#   install-deps.sh package   the above play set, and what makes .deb packages
# With no argument: test.
set -euo pipefail
play=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  librsvg2-dev libcairo2-dev libfontconfig-dev fonts-dejavu-core
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libnotify-dev
  libboost1.81-dev libssl-dev libcurl4-openssl-dev libpugixml-dev
  libsecret-1-dev libspdlog-dev libpqxx-dev libhiredis-dev zlib1g-dev xdg-utils
)
package=(help2man lintian dpkg-dev file)
test=(
  libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  postgresql redis-server haproxy gnome-keyring dbus-x11 curl xvfb xauth time bc appstream
  prometheus systemd "${package[@]}"
)
case "${1:-test}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  package) packages=("${play[@]}" "${package[@]}") ;;
  *) echo "usage: install-deps.sh [play|test|package]" >&2; exit 2 ;;
esac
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
