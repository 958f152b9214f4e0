#!/usr/bin/env bash
# Kills `vkrq5 solve` at random moments (kill -9) on a project whose loads were edited after
# an earlier solution, then checks what a user would meet: the project opens, `check`
# passes, and every report either equals that of a fresh solution of the edited project or
# refuses (results out of date, or none); a new solution then succeeds and agrees. Also
# that no hidden leftover of a killed run survives the next run, and that two solutions
# started together never both run.
#   scripts/crash-test.sh [KILLS]       (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VKR_BUILD_DIR:-$root/build}
kills=${1:-60}
VKR_BUILD_DIR=$build VKR_BUILD_TARGETS="vkrq5 SolveBench" "$root/scripts/build.sh" >/dev/null
vkrq5=$build/src/app/vkrq5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
limit=60000 # out of core: many blocks, many temporaries, a longer run

# The project, solved with its first loads; then a nodal load edited in place, as another
# tool would (one double of the first case's nodal file: node 1225, Z, -7 kN).
"$build/bench/SolveBench" --write-only 70 --cases 20 --into "$work/base" >/dev/null
"$vkrq5" solve "$work/base/GRID.dirc" --work-limit $limit >/dev/null
printf '\x00\x00\x00\x00\x00\x00\x1c\xc0' | dd of="$work/base/GRID.fc01" bs=8 seek=$((3 * 1224)) conv=notrunc status=none

reports=("displacements --case 1" "displacements --combination" "stresses --case 1" "stresses --combination"
         "reactions --case 1" "reactions --combination" "volumes")
# The reports of a fresh solution of the edited project.
cp -a "$work/base" "$work/fresh"
"$vkrq5" solve "$work/fresh/GRID.dirc" --work-limit $limit >/dev/null
for i in "${!reports[@]}"; do
  # shellcheck disable=SC2086
  "$vkrq5" report "$work/fresh/GRID.dirc" ${reports[$i]} --csv "$work/fresh-$i.csv" >/dev/null
done

start=$(date +%s%N)
"$vkrq5" solve "$work/fresh/GRID.dirc" --work-limit $limit >/dev/null
span=$((($(date +%s%N) - start) / 1000)) # microseconds of one run
echo "one solution takes $((span / 1000)) ms; killing $kills runs at random moments within it"

fail() { echo "FAILED (run $1): $2"; exit 1; }
refused=0 agreed=0
for ((k = 1; k <= kills; k++)); do
  rm -rf "$work/p"
  cp -a "$work/base" "$work/p"
  "$vkrq5" solve "$work/p/GRID.dirc" --work-limit $limit >/dev/null 2>&1 &
  pid=$!
  delay=$(((RANDOM * 32768 + RANDOM) % (span + span / 5)))
  sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  "$vkrq5" info "$work/p/GRID.dirc" >/dev/null 2>&1 || fail $k "the project does not open"
  "$vkrq5" check "$work/p/GRID.dirc" >/dev/null 2>&1 || fail $k "check does not pass"
  for i in "${!reports[@]}"; do
    rm -f "$work/r.csv"
    # shellcheck disable=SC2086
    if "$vkrq5" report "$work/p/GRID.dirc" ${reports[$i]} --csv "$work/r.csv" >/dev/null 2>"$work/err"; then
      cmp -s "$work/r.csv" "$work/fresh-$i.csv" || fail $k "report ${reports[$i]} shows numbers of no fresh solution"
      agreed=$((agreed + 1))
    else
      grep -q -e "out of date" -e "No results" "$work/err" || fail $k "report ${reports[$i]}: $(cat "$work/err")"
      refused=$((refused + 1))
    fi
  done
  "$vkrq5" solve "$work/p/GRID.dirc" --work-limit $limit >/dev/null || fail $k "the next solution failed"
  for i in "${!reports[@]}"; do
    # shellcheck disable=SC2086
    "$vkrq5" report "$work/p/GRID.dirc" ${reports[$i]} --csv "$work/r.csv" >/dev/null
    cmp -s "$work/r.csv" "$work/fresh-$i.csv" || fail $k "after solving again, ${reports[$i]} differs"
  done
  if ls -A "$work/p" | grep -q '^\.'; then fail $k "leftovers: $(ls -A "$work/p" | grep '^\.' | tr '\n' ' ')"; fi
done
echo "passed: $kills killed runs; reports that agreed with a fresh solution $agreed, refused $refused"

# Two solutions of one project started together: one runs, the other refuses at once.
busy=0
for ((k = 1; k <= 8; k++)); do
  rm -rf "$work/p"
  cp -a "$work/base" "$work/p"
  "$vkrq5" solve "$work/p/GRID.dirc" --work-limit $limit >"$work/out1" 2>&1 &
  first=$!
  "$vkrq5" solve "$work/p/GRID.dirc" --work-limit $limit >"$work/out2" 2>&1 &
  second=$!
  codes=0
  wait "$first" || codes=$((codes + 1))
  wait "$second" || codes=$((codes + 1))
  [ "$codes" -le 1 ] || fail "pair $k" "both solutions failed"
  if [ "$codes" -eq 1 ]; then
    grep -q "being solved by another program" "$work/out1" "$work/out2" || fail "pair $k" "the refusal does not say why"
    busy=$((busy + 1))
  fi
  for i in "${!reports[@]}"; do
    # shellcheck disable=SC2086
    "$vkrq5" report "$work/p/GRID.dirc" ${reports[$i]} --csv "$work/r.csv" >/dev/null
    cmp -s "$work/r.csv" "$work/fresh-$i.csv" || fail "pair $k" "${reports[$i]} differs from a fresh solution"
  done
done
echo "passed: 8 pairs of solutions started together ($busy refused as busy, the rest ran one after the other)"
