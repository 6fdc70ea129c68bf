#!/usr/bin/env bash
# Installs the packages, builds everything and runs every test: the unit and
# scenario suites, then the extra checks that need tools of their own.
# VB_JOBS limits the parallel jobs of the build and of the tests (default: one
# per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --tests
jobs=${VB_JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DVB_BUILD_TESTS=ON -DVB_BUILD_BENCH=ON -DVB_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
for extra in tests/*/extra.sh; do
  [ -f "$extra" ] || continue
  echo "== $extra"
  bash "$extra" build
done
