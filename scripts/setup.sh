#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(g++ make cmake pkg-config qt6-base-dev libgtest-dev libgmock-dev fonts-liberation poppler-utils
          nlohmann-json3-dev clang-14 clang-format-14 libfuzzer-14-dev dpkg-dev desktop-file-utils man-db file)
# The benchmarks' extras (the sparse-Cholesky reference, sync counting): scripts/bench.sh.
if [ "${VKR_BENCH_PACKAGES:-0}" = 1 ]; then packages+=(libsuitesparse-dev strace); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
