#!/usr/bin/env bash
# Writes one PNG per window (named after its object name) into OUTDIR, taken on a solved
# copy of the bundled example with the real widgets, and the printed displacement page
# rendered from its PDF (OUTDIR/printed-displacements.png), the printed graphics page
# (OUTDIR/printed-plot.png), and the three design windows (FrmDesignGen,
# FrmDesignQ5SingleSec, FrmDesignQ5AllSec) with their printouts; the five load editors
# (FrmForce3dof ... FrmVolumeLoad) show the load cases of the example. Works headless.
#   scripts/screenshots.sh OUTDIR
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: scripts/screenshots.sh OUTDIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VKR_BUILD_DIR:-$root/build}
mkdir -p "$1"
out=$(cd "$1" && pwd)
if [ ! -x "$build/src/app/vkrq5" ] || [ ! -x "$build/tools/vkr_screenshots" ]; then
  VKR_BUILD_TARGETS="vkrq5 vkr_screenshots" "$root/scripts/build.sh"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/examples/floor/FLOOR.* "$work"/
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export VKRQ5_HOME="$work/home"
"$build/src/app/vkrq5" solve "$work/FLOOR.dirc" >/dev/null
"$build/tools/vkr_screenshots" "$work/FLOOR.dirc" "$out"
QT_SCALE_FACTOR=2 "$build/tools/vkr_screenshots" "$work/FLOOR.dirc" "$out/2x" >/dev/null
rm -f "$out"/2x/*.pdf
echo "wrote $out/2x (the windows at twice the scale)"
for page in printed-displacements printed-plot printed-design printed-design-drawings; do
  if command -v pdftoppm >/dev/null; then
    pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$out/$page.pdf" "$out/$page"
    echo "wrote $out/$page.png"
    rm -f "$out/$page.pdf"
  else
    echo "pdftoppm is not installed: $out/$page.pdf stays a PDF" >&2
  fi
done
