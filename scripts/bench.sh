#!/usr/bin/env bash
# Builds the console, the command-line tool and the link benchmark (Release, in build-release/
# or $BUILD_DIR) and prints the speed, memory and idle figures: the in-process link figures from
# Google Benchmark, then the whole-process figures (medians of $RUNS runs, 5 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build-release}"
for target in korvel korvelctl link_bench; do
  BUILD_DIR="$dir" BUILD_TYPE="${BUILD_TYPE:-Release}" BUILD_TARGET="$target" \
    bash scripts/build.sh -DKORVEL_BUILD_BENCH=ON >/dev/null
done
echo "== in-process link figures (whole read of a 16-output R12; edit to its write report)"
"$dir/bench/link_bench" --benchmark_filter='R12|EditToWrite' 2>/dev/null
echo
echo "== whole-process figures"
python3 scripts/bench_process.py --bin "$dir/src/app" --runs "${RUNS:-5}"
