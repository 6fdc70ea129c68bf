#!/usr/bin/env bash
# Installs what the game, its tests and its tools need from Debian's packages.
# Runs as root, or through sudo when not root.
set -euo pipefail
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libpng-dev
  libcli11-dev nlohmann-json3-dev libfontconfig-dev libsqlite3-dev
  fonts-noto-core fonts-noto-cjk
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev mono-mcs mono-runtime
             desktop-file-utils appstream dpkg-dev lintian xvfb x11-utils)
fi
as_root apt-get update
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${packages[@]}"
