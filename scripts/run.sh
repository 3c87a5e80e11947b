#!/usr/bin/env bash
# Installs what is missing, builds, and starts the console against the built-in simulated
# processor (an R12 with 16 outputs). Extra arguments go to the console.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No screen here: run the console off screen and save a picture of its window instead.
  QT_QPA_PLATFORM=offscreen build/src/app/korvel --simulate R12 --screenshot korvel-r12.png "$@"
  echo "No display found: the console ran off screen; its window is in $(pwd)/korvel-r12.png"
else
  exec build/src/app/korvel --simulate R12 "$@"
fi
