#!/usr/bin/env bash
# Installs a build into a staging folder and starts the installed menu once,
# from another folder, under a virtual display: the copy must find its own
# assets (a marker put into the staged settings file shows it read those).
# Usage: scripts/install-check.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: install-check.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
root="$work/stage/usr"
for f in bin/velmora bin/escoba-sim share/applications/velmora.desktop \
         share/icons/hicolor/scalable/apps/velmora.svg share/metainfo/velmora.metainfo.xml \
         share/velmora-escoba/library share/velmora-escoba/settings.json; do
  [ -e "$root/$f" ] || { echo "install-check: $f was not installed" >&2; exit 1; }
done
# An unknown key makes the app name the settings file it read.
sed -i 's/^{/{"install_check_marker": "x",/' "$root/share/velmora-escoba/settings.json"
mkdir -p "$work/home"
cd "$work"
HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" SDL_AUDIODRIVER=dummy \
  xvfb-run -a "$root/bin/velmora" --quit-after-first-frame 2>"$work/err" || {
  cat "$work/err" >&2
  echo "install-check: the installed velmora did not start" >&2
  exit 1
}
grep -q "$root/share/velmora-escoba/settings.json: unknown key install_check_marker" "$work/err" || {
  cat "$work/err" >&2
  echo "install-check: the installed velmora did not read its installed assets" >&2
  exit 1
}
"$root/bin/velmora" --version
echo "install-check: the installed copy starts from $root"
