#!/usr/bin/env bash
# Sets up, builds and starts the program on the bundled example project. The example is
# copied to a working folder first, so solving it never changes the repository's copy.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
VKR_BUILD_TARGETS=vkrq5 "$root/scripts/build.sh"
work=${VKRQ5_EXAMPLE_DIR:-$HOME/vkrq5-example}
if [ ! -e "$work/FLOOR.dirc" ]; then
  mkdir -p "$work"
  cp "$root"/examples/floor/FLOOR.* "$work"/
  echo "Example project copied to $work"
fi
exec "${VKR_BUILD_DIR:-$root/build}/src/app/vkrq5" "$work/FLOOR.dirc"
