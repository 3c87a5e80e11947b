#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest; then runs the link
# tests again under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
if [ -d build/tests/link ]; then
  BUILD_DIR=build-tsan BUILD_TYPE=Debug BUILD_TARGET=link_tests bash scripts/build.sh -DKORVEL_SANITIZE=thread \
    -DKORVEL_BUILD_GUI=OFF -DKORVEL_BUILD_BENCH=OFF
  ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -L link
fi
