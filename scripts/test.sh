#!/usr/bin/env bash
# Installs what is missing, builds, makes the Debian package, and runs every test through
# CTest; then runs the link tests again under ThreadSanitizer, the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets (built with clang) on
# their seed and regression inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
bash scripts/build.sh
# The Debian package (build/korvel_VERSION_ARCH.deb); the deb_package test checks it.
(cd build && cpack -G DEB >/dev/null)
ctest --test-dir build --output-on-failure -j "$(nproc)"
if [ -d build/tests/link ]; then
  BUILD_DIR=build-tsan BUILD_TYPE=Debug BUILD_TARGET=link_tests bash scripts/build.sh -DKORVEL_SANITIZE=thread \
    -DKORVEL_BUILD_GUI=OFF -DKORVEL_BUILD_BENCH=OFF
  ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -L link
fi
# The whole suite, windows included, again under AddressSanitizer and
# UndefinedBehaviorSanitizer, optimised as the release is: several times faster than an
# unoptimised build. Qt keeps some of its allocations until the process exits: leak checks are
# off.
BUILD_DIR=build-asan BUILD_TYPE=RelWithDebInfo bash scripts/build.sh \
  "-DKORVEL_SANITIZE=address;undefined" -DKORVEL_BUILD_BENCH=OFF -DKORVEL_BUILD_GUI=ON
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
BUILD_DIR=build-fuzz BUILD_TARGET=fuzz_targets bash scripts/build.sh -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVEL_FUZZ=ON -DKORVEL_BUILD_BENCH=OFF
ctest --test-dir build-fuzz --output-on-failure -L fuzz
