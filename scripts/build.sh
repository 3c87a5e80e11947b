#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR) with any extra CMake arguments given;
# compiles through ccache when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}"
launcher=()
if command -v ccache >/dev/null; then
  # Paths relative to the checkout, so a fresh clone elsewhere reuses what an earlier one built.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "$@" >/dev/null
# BUILD_TARGET may name several targets, separated by spaces.
read -r -a targets <<<"${BUILD_TARGET:-all}"
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
