#!/usr/bin/env bash
# The test command.
#   bash scripts/test.sh          installs what is missing, builds once into build/, makes the
#                                 Debian package and runs every test through CTest: core, link,
#                                 simulated processor, host, windows (off screen), korvelctl, the
#                                 short soak and every fuzz target's corpus (through a plain
#                                 driver). Ends with one summary line.
#   bash scripts/test.sh --deep   the same, then every threaded suite again under ThreadSanitizer,
#                                 the whole suite under AddressSanitizer and
#                                 UndefinedBehaviorSanitizer, and the fuzz targets built with clang
#                                 and libFuzzer on their corpora, each in a build folder of its
#                                 own. CI runs this form.
set -euo pipefail
cd "$(dirname "$0")/.."
deep=0
case "${1:-}" in
  "") ;;
  --deep) deep=1 ;;
  *) echo "usage: bash scripts/test.sh [--deep]" >&2; exit 2 ;;
esac

start=$SECONDS
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
passed=0
failed=0
status=0

# Says how far the run has come, for the times the README gives.
mark() {
  echo "scripts/test.sh: $1 after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
}

# Runs ctest with the given arguments, keeps its output, adds its counts to the totals.
suite() {
  local name=$1
  shift
  local log="$logs/$name.log"
  local rc=0
  ctest "$@" --output-on-failure 2>&1 | tee "$log" || rc=$?
  [ "${PIPESTATUS[0]}" -eq 0 ] || rc=1
  local line
  line=$(grep -E '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -1 || true)
  if [ -n "$line" ]; then
    local f t
    f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    t=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + t - f))
    failed=$((failed + f))
  fi
  [ "$rc" -eq 0 ] || status=1
  mark "$name suite done"
}

mark "installed"
bash scripts/build.sh
mark "built"
# The Debian package (build/korvel_VERSION_ARCH.deb); the deb_package test checks it.
(cd build && cpack -G DEB >/dev/null)
suite plain --test-dir build -j "$(nproc)"

if [ "$deep" -eq 1 ]; then
  # Every suite whose code runs threads: the link threads, the simulated processor's backend,
  # the core's rings, the host on QtCore with the link behind it, the short soak and korvelctl's
  # live commands (whose tests run the korvelctl of this build). QtCore is not instrumented; the
  # suppressions file says what that hides (only QtCore's own allocations). The window suites
  # stay out: QtGui and QtWidgets are not instrumented either.
  BUILD_DIR=build-tsan BUILD_TYPE=RelWithDebInfo \
    BUILD_TARGET="link_tests sim_tests core_tests edit_tests tuning_core_tests channel_tools_tests host_tests soak_test korvelctl" \
    bash scripts/build.sh -DKORVEL_SANITIZE=thread -DKORVEL_BUILD_GUI=ON
  mark "ThreadSanitizer build done"
  TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp" \
    suite tsan --test-dir build-tsan -j "$(nproc)" -L '^(link|sim|core|host|soak|ctl)$'
  # The whole suite, windows included, optimised as the release is (several times faster than
  # an unoptimised build). Qt keeps some of its allocations until the process exits: leak
  # checks are off.
  BUILD_DIR=build-asan BUILD_TYPE=RelWithDebInfo bash scripts/build.sh \
    "-DKORVEL_SANITIZE=address;undefined" -DKORVEL_BUILD_GUI=ON
  mark "AddressSanitizer build done"
  ASAN_OPTIONS=detect_leaks=0 suite asan --test-dir build-asan -j "$(nproc)"
  BUILD_DIR=build-fuzz BUILD_TARGET=fuzz_targets bash scripts/build.sh \
    -DCMAKE_CXX_COMPILER=clang++ -DKORVEL_FUZZ=ON
  mark "fuzz build done"
  suite fuzz --test-dir build-fuzz -L fuzz
fi

minutes=$(((SECONDS - start) / 60))
seconds=$(((SECONDS - start) % 60))
echo "scripts/test.sh$([ "$deep" -eq 1 ] && echo " --deep") took ${minutes} min ${seconds} s"
echo "korvel: $passed passed, $failed failed"
exit "$status"
