#!/usr/bin/env bash
# The systemd units as installed: staged with the prefix /usr (a package's
# layout) and with ~/.local, each passes `systemd-analyze verify` with the
# paths it names, and each unit's sandbox rates at most 2.5 in
# `systemd-analyze security`.  Usage: units_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: units_check.sh BUILD_DIR}" && pwd)
command -v systemd-analyze >/dev/null || { echo "units-check: skipped: no systemd-analyze"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
units=(escoba-server.service escoba-scores.service)

# /usr through DESTDIR, verified inside that root: it gets the targets and
# kill that any system has, copied in.
root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr --component servers >/dev/null
cp /lib/systemd/system/*.target "$root/lib/systemd/system/"
mkdir -p "$root/bin" && cp "$(type -P kill)" "$root/bin/kill"
for unit in "${units[@]}"; do
  grep -q '^ExecStart=/usr/bin/' "$root/lib/systemd/system/$unit" || { echo "units-check: $unit: not for /usr" >&2; exit 1; }
  MANPATH="$root/usr/share/man" systemd-analyze verify --root="$root" "/lib/systemd/system/$unit"
done

# ~/.local: everything stays under the prefix.
local_prefix="$work/home/.local"
cmake --install "$build" --prefix "$local_prefix" --component servers >/dev/null
for unit in "${units[@]}"; do
  file="$local_prefix/lib/systemd/system/$unit"
  grep -q "^ExecStart=$local_prefix/bin/" "$file" || { echo "units-check: $unit: not for $local_prefix" >&2; exit 1; }
  grep -q "$local_prefix/etc/" "$file" || { echo "units-check: $unit: settings outside $local_prefix" >&2; exit 1; }
  MANPATH="$local_prefix/share/man" systemd-analyze verify "$file"
  exposure=$(systemd-analyze security --offline=true "$file" 2>/dev/null | sed -n 's/.*Overall exposure level for .*: \([0-9.]*\).*/\1/p')
  awk -v e="$exposure" 'BEGIN { exit !(e != "" && e <= 2.5) }' ||
    { echo "units-check: $unit: exposure ${exposure:-unknown}, above 2.5" >&2; exit 1; }
  echo "units-check: $unit verifies for /usr and ~/.local; exposure $exposure"
done
