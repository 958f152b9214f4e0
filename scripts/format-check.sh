#!/usr/bin/env bash
# Fails when a C++ file differs from the house style (.clang-format). With no arguments it
# checks every tracked file, which takes about two seconds; with files it checks those.
# The formatter's version is pinned: another version lays out some lines differently.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=$(command -v clang-format-14 || true)
if [ -z "$format" ]; then echo "format-check: clang-format-14 is missing (scripts/setup.sh installs it)" >&2; exit 1; fi
if (($#)); then files=("$@"); else mapfile -t files < <(git ls-files '*.cpp' '*.h'); fi
bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  "$format" --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if ((${#bad[@]})); then
  echo "These files differ from the house style; run: clang-format-14 -i ${bad[*]}" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files in the house style"
