#!/usr/bin/env bash
# Installs the packages, builds everything and runs every test: the unit and
# scenario suites, then the extra checks that need tools of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --tests
cmake -S . -B build -G Ninja -DVB_BUILD_TESTS=ON -DVB_BUILD_BENCH=ON -DVB_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j"$(nproc)"
for extra in tests/*/extra.sh; do
  [ -f "$extra" ] || continue
  echo "== $extra"
  bash "$extra" build
done
