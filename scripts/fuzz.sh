#!/usr/bin/env bash
# Builds one fuzz target with clang in build-fuzz/ and fuzzes it for SECONDS (600 if not given),
# starting from its seed corpus and regression inputs in fuzz/. The inputs it finds collect in
# build-fuzz/fuzz-corpus/TARGET; an input that fails is saved in build-fuzz/fuzz-artifacts/TARGET/
# (once fixed, copy it into fuzz/regressions/TARGET/). Further arguments go to libFuzzer.
# usage: scripts/fuzz.sh TARGET [SECONDS] [LIBFUZZER-OPTION...]
#   TARGET is one of the folders of fuzz/corpus: receive_path, report_stream, model_edit, ...
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ ! -d "fuzz/corpus/$1" ]; then
  echo "usage: scripts/fuzz.sh TARGET [SECONDS] [LIBFUZZER-OPTION...]" >&2
  echo "targets: $(ls fuzz/corpus | tr '\n' ' ')" >&2
  exit 2
fi
target=$1
seconds=${2:-600}
shift $(($# >= 2 ? 2 : 1))

BUILD_DIR=build-fuzz BUILD_TARGET="fuzz_$target" bash scripts/build.sh \
  -DCMAKE_CXX_COMPILER=clang++ -DKORVEL_FUZZ=ON -DKORVEL_BUILD_BENCH=OFF

work=build-fuzz/fuzz-corpus/$target
artifacts=build-fuzz/fuzz-artifacts/$target
mkdir -p "$work" "$artifacts" "fuzz/regressions/$target"
options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
         -artifact_prefix="$artifacts/")
# A whole read of a 16-output model is about 9 KB of steps; a single-preset file about 24 KB,
# a whole-device file of the smallest memory about 130 KB.
case $target in
  receive_path) options+=(-max_len=40000) ;;
  preset_file) options+=(-max_len=40000) ;;
  device_file) options+=(-max_len=160000) ;;
  *) options+=(-max_len=8192) ;;
esac
[ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
exec "build-fuzz/fuzz/fuzz_$target" "${options[@]}" "$@" \
  "$work" "fuzz/corpus/$target" "fuzz/regressions/$target"
