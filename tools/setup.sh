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
# --web: the browser build (tools/web.sh): the WebAssembly compiler, the Node
# module its optimizer needs, the glyph rasterizer, the font subsetter, and the
# browser the page's tests run in. --tests takes them too.
web=(emscripten node-acorn libstb-dev python3-fonttools chromium nodejs)
case "${1:-}" in
  --tests)
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev mono-mcs mono-runtime
               desktop-file-utils appstream dpkg-dev lintian xvfb x11-utils "${web[@]}")
    ;;
  --web) packages+=("${web[@]}") ;;
esac
as_root apt-get update
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${packages[@]}"
