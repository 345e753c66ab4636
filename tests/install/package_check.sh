#!/usr/bin/env bash
# The two Debian packages made from a build: velmora-escoba and
# escoba-servers come out of cpack with what each must hold, stripped, with
# library dependencies, and lintian finds no error in them. Skipped (77)
# where dpkg-deb or lintian is missing.  Usage: package_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: package_check.sh BUILD_DIR}" && pwd)
for tool in dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "package-check: skipped: no $tool (scripts/install-deps.sh package)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack --config CPackConfig.cmake -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
game=$(ls "$work"/velmora-escoba_*.deb)
servers=$(ls "$work"/escoba-servers_*.deb)

holds() {  # DEB PATH...
  local deb=$1; shift
  local listing; listing=$(dpkg-deb -c "$deb")
  for path in "$@"; do
    grep -q " \./$path\$" <<<"$listing" || { echo "package-check: $(basename "$deb") lacks /$path" >&2; exit 1; }
  done
}
holds "$game" usr/bin/velmora usr/bin/escoba-sim usr/share/applications/velmora.desktop \
  usr/share/metainfo/velmora.metainfo.xml usr/share/man/man6/velmora.6.gz usr/share/doc/velmora-escoba/copyright \
  usr/share/velmora-escoba/settings.json
holds "$servers" usr/bin/escoba-server usr/bin/escoba-scores usr/bin/escoba-idp \
  lib/systemd/system/escoba-server.service lib/systemd/system/escoba-scores.service \
  usr/share/man/man8/escoba-server.8.gz usr/share/man/man8/escoba-idp.8.gz \
  etc/escoba-server/settings.ini usr/share/doc/escoba-servers/copyright usr/share/doc/escoba-servers/protocol.md
dpkg-deb -f "$servers" Depends | grep -q 'libssl3' || { echo "package-check: no library dependencies" >&2; exit 1; }

dpkg-deb -x "$game" "$work/game"
file "$work/game/usr/bin/velmora" | grep -q ', stripped' || { echo "package-check: velmora is not stripped" >&2; exit 1; }
# The packaged game starts from its own files, as its menu entry starts it.
exec_line=$(sed -n 's/^Exec=//p' "$work/game/usr/share/applications/velmora.desktop")
[ "$exec_line" = velmora ] || { echo "package-check: the menu entry runs '$exec_line'" >&2; exit 1; }
if command -v xvfb-run >/dev/null; then
  mkdir -p "$work/home"
  (cd "$work" && HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
    XDG_STATE_HOME="$work/home/state" SDL_AUDIODRIVER=dummy \
    xvfb-run -a "$work/game/usr/bin/velmora" --quit-after-first-frame 2>"$work/err") ||
    { cat "$work/err" >&2; echo "package-check: the packaged velmora did not start" >&2; exit 1; }
fi
lintian --fail-on error --tag-display-limit 0 "$game" "$servers"
echo "package-check: $(basename "$game") $(du -h "$game" | cut -f1), $(basename "$servers") $(du -h "$servers" | cut -f1)"
