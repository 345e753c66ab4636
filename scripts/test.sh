#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh" -DVELMORA_WERROR=ON
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
