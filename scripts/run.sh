#!/usr/bin/env bash
# Installs what is missing, builds, and starts the console against the built-in simulated
# processor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/src/app/korvelctl replay examples/connection_r12.stream "$@"
