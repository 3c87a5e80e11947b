#!/usr/bin/env bash
# Installs what is missing, builds, makes the Debian package, and runs every test through
# CTest; then runs the link tests again under ThreadSanitizer, the suites without windows under
# AddressSanitizer and UndefinedBehaviorSanitizer (KORVEL_ASAN_GUI=ON adds the windows), and the
# fuzz targets (built with clang) on their seed and regression inputs.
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
# Qt keeps some of its allocations until the process exits: leak checks are off.
# CI runs the protocol core, the simulated processor, the link, the console host and korvelctl
# under them; the whole suite (windows included) is: KORVEL_ASAN_GUI=ON bash scripts/test.sh
BUILD_DIR=build-asan BUILD_TYPE=Debug bash scripts/build.sh "-DKORVEL_SANITIZE=address;undefined" \
  -DKORVEL_BUILD_BENCH=OFF -DKORVEL_BUILD_GUI="${KORVEL_ASAN_GUI:-OFF}"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
if [ "${KORVEL_ASAN_GUI:-OFF}" != ON ] && [ -d build/tests/host ]; then
  # Without the windows: the console host, the command-line tool and the soak run on Qt Core.
  BUILD_DIR=build-asan-host BUILD_TYPE=Debug BUILD_TARGET="korvelctl host_tests soak_test" \
    bash scripts/build.sh "-DKORVEL_SANITIZE=address;undefined" -DKORVEL_BUILD_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan-host --output-on-failure -j "$(nproc)" \
    -L "host|ctl|soak"
fi
BUILD_DIR=build-fuzz BUILD_TARGET=fuzz_targets bash scripts/build.sh -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVEL_FUZZ=ON -DKORVEL_BUILD_BENCH=OFF
ctest --test-dir build-fuzz --output-on-failure -L fuzz
