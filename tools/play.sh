#!/usr/bin/env bash
# Installs the packages, builds the optimised game (the release preset, in
# build-release/) and starts it in a window; the options go to the game.
# VB_JOBS limits the build's parallel jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=${VB_JOBS:-$(nproc)}
cmake --preset release >/dev/null
cmake --build --preset release --target vitrell-blocks -j"$jobs"
exec ./build-release/vitrell-blocks "$@"
