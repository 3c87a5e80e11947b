#!/usr/bin/env bash
# Installs the Debian 12 packages the console needs, only those that are missing.
set -euo pipefail
pkgs=(g++ cmake ninja-build ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      qt6-base-dev qt6-base-dev-tools libhidapi-dev libudev-dev zlib1g-dev libeigen3-dev
      xvfb xauth fonts-wqy-microhei clang-format python3
      desktop-file-utils appstream  # validators of the desktop entry and the AppStream metadata
      clang libclang-rt-14-dev llvm)  # the fuzz targets; llvm brings llvm-symbolizer
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
