#!/usr/bin/env bash
# Builds the save reader's libFuzzer target with clang under AddressSanitizer
# and UndefinedBehaviorSanitizer, seeds it with valid records, and runs a
# bounded number of inputs. Exits non-zero on any finding.
#
#   run.sh [RUNS] [WORK_DIR]      RUNS defaults to 1000000 (about 20 s)
set -euo pipefail
runs=${1:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=${2:-$(mktemp -d)}
mkdir -p "$work/corpus" "$work/seeds"
cxx=${CXX_FUZZ:-clang++}

reader=("$root/src/progress/VitrellBlocksSaveFormat.cpp" "$root/src/progress/NrbfReader.cpp"
        "$root/src/progress/NrbfWriter.cpp" "$root/src/engine/core/IntMatrix.cpp")
flags=(-std=c++20 -O1 -g -I"$root/src" -Wall -Wextra -Wpedantic)
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "$here/save_reader_fuzz.cpp" "${reader[@]}" -o "$work/save_reader_fuzz"
"$cxx" "${flags[@]}" "$here/make_seeds.cpp" "${reader[@]}" -o "$work/make_seeds"
"$work/make_seeds" "$work/seeds"

cat >"$work/save.dict" <<'DICT'
"VitrellBlocksSave"
"System.Int32[,]"
"languageId"
"soundState"
"highscore"
"maxLinesRemoved"
"resendScoreOnSignIn"
"tutorialShown"
"score"
"linesRemoved"
"levelTime"
"speedLevel"
"queueTetrominoData"
"activeTetrominoData"
"gameField"
"saveTime"
"\x09\x03\x00\x00\x00"
"\x0f\x03\x00\x00\x00\x02\x00\x00\x00\x08"
"\x07\x05\x00\x00\x00\x02\x02\x00\x00\x00"
DICT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$work/save_reader_fuzz" -runs="$runs" -max_len=4096 -dict="$work/save.dict" \
  -artifact_prefix="$work/" "$work/corpus" "$work/seeds"
