#!/usr/bin/env bash
# The soak: the level bot plays through the real scenes (game overs,
# restarts, pauses, focus losses, menu round trips) in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Fails on any sanitizer
# report and on resident memory growing more than 10 % between the first and
# the last quarter of the run.
#
#   extra.sh BUILD_DIR [SECONDS] [PIECES]
#       SECONDS defaults to 120 (0: no limit); for a long manual run:
#       extra.sh build 0 100000   (stops after 100,000 pieces)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-build}" && pwd)/sanitize
seconds=${2:-120}
pieces=${3:-2000000000}
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVB_BUILD_TESTS=ON -DVB_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target vb-level-soak -j"${VB_JOBS:-5}" >/dev/null
# A small quarantine keeps freed memory from counting as growth (with 16 MB
# the sanitizer's own settling alone came to +7 to +9 % in two minutes, while
# a plain build grows under 2 % in four); leaks are reported at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=4:detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/soak/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$build/tests/vb-level-soak" soak --seconds "$seconds" --pieces "$pieces"
