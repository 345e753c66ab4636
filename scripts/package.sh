#!/usr/bin/env bash
# Builds the two Debian packages, velmora-escoba and escoba-servers, from a
# Release build with Debian's hardening flags (tests and benchmarks off) in
# build-package/, and checks them with lintian. The .deb files land in
# build-package/packages/.  Usage: scripts/package.sh [OUTPUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-package
out=${1:-$build/packages}
"$root/scripts/install-deps.sh" package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Release settles the optimisation; Debian's own -O2 and -g would undo it.
cxxflags=$(echo "$cxxflags" | sed -e 's/-O2//' -e 's/-g //')
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
mkdir -p "$out"
(cd "$build" && cpack --config CPackConfig.cmake -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
debs=("$out"/velmora-escoba_*.deb "$out"/escoba-servers_*.deb)
# lintian's errors fail the build; its warnings and notes are printed.
lintian --fail-on error --tag-display-limit 0 "${debs[@]}"
printf 'package: %s\n' "${debs[@]}"
