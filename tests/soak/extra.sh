#!/usr/bin/env bash
# The soak: the level bot plays through the real scenes (game overs,
# restarts, pauses, focus losses, menu round trips) in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Fails on any sanitizer
# report and on resident memory growing more than 10 % between the first and
# the last quarter of the run. Then a short window run (under Xvfb) of the
# same sanitized game must end without a report, with tests/lsan.supp: what
# the desktop's libraries keep to the end of the process is named there.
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
cmake --build "$build" --target vb-level-soak vitrell-blocks -j"${VB_JOBS:-5}" >/dev/null
# A small quarantine keeps freed memory from counting as growth (with 16 MB
# the sanitizer's own settling alone came to +7 to +9 % in two minutes, while
# a plain build grows under 2 % in four); leaks are reported at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=4:detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/soak/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$build/tests/vb-level-soak" soak --seconds "$seconds" --pieces "$pieces"

work=$(mktemp -d)
display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
status=0
DISPLAY=$display SDL_AUDIODRIVER=dummy \
  LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0 \
  "$build/vitrell-blocks" --data-dir "$work/data" --services offline --renderer cpu --until 3 \
  >/dev/null 2>"$work/window.err" || status=$?
if [ "$status" -ne 0 ] || grep -q 'Sanitizer' "$work/window.err"; then
  grep -A30 'Sanitizer' "$work/window.err" | head -60
  echo "soak: the sanitized window run ended with status $status or a report"
  exit 1
fi
echo "soak: a sanitized window run ends without a report"
