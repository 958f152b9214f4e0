#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs the whole test suite. The project-file
# reader tests run first under AddressSanitizer and UBSan (a separate small build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=${VKR_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen

asan=${build}-asan
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DVKR_WERROR=ON -DVKR_SANITIZE=ON \
      -DVKR_BUILD_GUI=OFF -DVKR_BUILD_BENCH=OFF >/dev/null
cmake --build "$asan" -j2 --target vkr_core_tests
echo "Reader tests under AddressSanitizer:"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$asan/tests/core/vkr_core_tests" --gtest_brief=1

VKR_BUILD_DIR=$build "$root/scripts/build.sh" -DVKR_WERROR=ON
cd "$build" && ctest --output-on-failure -j2 --timeout 600
