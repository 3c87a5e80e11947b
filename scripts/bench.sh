#!/usr/bin/env bash
# Builds the console, the command-line tool and the link and fit benchmarks (Release, in
# build-release/ or $BUILD_DIR) and prints the speed, memory and idle figures: the in-process link
# figures from Google Benchmark, the equaliser fit's time and quality, then the whole-process
# figures (medians of $RUNS runs, 5 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build-release}"
for target in korvel korvelctl link_bench fit_bench; do
  BUILD_DIR="$dir" BUILD_TYPE="${BUILD_TYPE:-Release}" BUILD_TARGET="$target" \
    bash scripts/build.sh -DKORVEL_BUILD_BENCH=ON >/dev/null
done
echo "== in-process link figures (whole read of a 16-output R12; edit to its write report)"
"$dir/bench/link_bench" --benchmark_filter='R12|EditToWrite' 2>/dev/null
echo
echo "== equaliser fit (time of a 10- and a 31-band fit; RMS error in dB over 20 Hz-10 kHz of no"
echo "   equaliser, the one-peak-at-a-time fitter and the fit, on generated measurements)"
"$dir/bench/fit_bench" 2>/dev/null
echo
echo "== whole-process figures"
python3 scripts/bench_process.py --bin "$dir/src/app" --runs "${RUNS:-5}"
