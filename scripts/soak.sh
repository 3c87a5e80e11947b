#!/usr/bin/env bash
# Runs the soak test (faulty simulated processor, random edits) for longer than CI does.
# Usage: scripts/soak.sh [SECONDS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TARGET=soak_test bash scripts/build.sh
KORVEL_SOAK_SECONDS="${1:-600}" KORVEL_SOAK_SEED="${2:-1}" build/tests/soak/soak_test
