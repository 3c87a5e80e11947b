#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR) with any extra CMake arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target "${BUILD_TARGET:-all}"
