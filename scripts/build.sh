#!/usr/bin/env bash
# Configures and builds into build/ (or $VKR_BUILD_DIR) with both cores.
#   scripts/build.sh [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VKR_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j2 ${VKR_BUILD_TARGETS:+--target $VKR_BUILD_TARGETS}
