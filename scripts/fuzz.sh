#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers and the model check with clang-14
# under AddressSanitizer and UBSan, in their own build directory, and runs each of them:
#   scripts/fuzz.sh [SECONDS]     each target for SECONDS (default 60)
#   scripts/fuzz.sh --runs N      each target for N inputs (the short run of the tests)
# Each target starts from its seeds (fuzz/seeds/<target>) and keeps what it finds in
# $VKR_FUZZ_DIR/corpus/<target>; a crash is left there as crash-* and fails the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=${VKR_FUZZ_DIR:-$root/build-fuzz}
limit=(-max_total_time="${1:-60}")
if [ "${1:-}" = "--runs" ]; then limit=(-runs="${2:?--runs needs a number}"); fi

# Optimised, but with the views' index assertions on.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O2 -g" -DCMAKE_CXX_COMPILER=clang++-14 \
      -DVKR_FUZZ=ON -DVKR_SANITIZE=ON -DVKR_BUILD_GUI=OFF -DVKR_BUILD_TESTS=OFF \
      -DVKR_BUILD_BENCH=OFF >/dev/null
targets=(TextFiles ModelArrays LoadFiles ResultFiles ModelCheck JsonModel GrillageParameters Dxf)
cmake --build "$build" -j2 --target $(printf 'vkr_fuzz_%s ' "${targets[@]}")

# The targets write the files they read on every input: a memory file system where there
# is one keeps the disk out of it.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  log="$build/fuzz-$t.log"
  echo "fuzzing $t (${limit[*]})"
  if ! (cd "$build/corpus" && "$build/fuzz/vkr_fuzz_$t" "${limit[@]}" -max_len=8192 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$corpus/" "$corpus" "$root/fuzz/seeds/$t" >"$log" 2>&1); then
    tail -n 40 "$log"
    echo "vkr_fuzz_$t found a fault; the input is in $corpus/" >&2
    exit 1
  fi
  runs=$(grep -Eo 'Done [0-9]+ runs' "$log" | tail -n 1 || true)
  echo "  ${runs:-done}; corpus $(find "$corpus" -type f | wc -l) files"
done
