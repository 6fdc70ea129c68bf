#!/usr/bin/env bash
# Installs the packages, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DVB_BUILD_TESTS=OFF -DVB_BUILD_BENCH=OFF >/dev/null
cmake --build build --target vitrell-blocks
exec ./build/vitrell-blocks "$@"
