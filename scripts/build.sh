#!/usr/bin/env bash
# Configures and builds Quorvane in build/ (the program folder is build/bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Compiler cache: paths below the checkout are hashed relative to it, so another clone reuses it.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/build" --parallel "$(nproc)"
