#!/usr/bin/env bash
# Our save file against the platform's BinaryFormatter (Debian's mono), both
# ways: BinaryFormatter reads what our writer wrote, our reader reads what
# BinaryFormatter wrote, field by field, and both writers produce the same
# bytes for the same values, cloud buffer included.
#
#   run.sh SAVE_TOOL [WORK_DIR]
#
# Without mcs/mono the test is skipped (exit 77), except under CI=true, where
# it fails: CI installs mono-mcs and mono-runtime.
set -euo pipefail
tool=${1:?usage: run.sh SAVE_TOOL [WORK_DIR]}
here=$(cd "$(dirname "$0")" && pwd)
work=${2:-$(mktemp -d)}
mkdir -p "$work"

if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  if [ "${CI:-}" = "true" ]; then
    echo "interop: mcs and mono are required in CI (apt-get install mono-mcs mono-runtime)" >&2
    exit 1
  fi
  echo "interop: mcs or mono missing; skipped" >&2
  exit 77
fi

# The assembly's name is the module name our writer uses.
mcs -nologo -warnaserror -out:"$work/VitrellBlocksGm.exe" "$here/SaveInterop.cs"

well() {  # a 20 x 10 well whose cells are (row * 10 + col) % 8, or all of one value
  local cells=() i
  for ((i = 0; i < 200; i++)); do cells+=("${1:-$((i % 8))}"); done
  local IFS=,
  echo "20x10:${cells[*]}"
}

cat >"$work/defaults.values" <<VALUES
languageId=-1
soundState=0
highscore=0
maxLinesRemoved=0
resendScoreOnSignIn=false
tutorialShown=false
score=0
linesRemoved=0
levelTime=00000000
speedLevel=0
queueTetrominoData=0,0
activeTetrominoData=0,0
gameField=none
saveTime=0
VALUES

cat >"$work/round.values" <<VALUES
languageId=16
soundState=2
highscore=12345
maxLinesRemoved=77
resendScoreOnSignIn=true
tutorialShown=true
score=900
linesRemoved=12
levelTime=42968000
speedLevel=10
queueTetrominoData=5,3
activeTetrominoData=6,7
gameField=$(well)
saveTime=1700000123
VALUES

cat >"$work/extremes.values" <<VALUES
languageId=0
soundState=1
highscore=2147483647
maxLinesRemoved=2147483647
resendScoreOnSignIn=false
tutorialShown=true
score=2147483647
linesRemoved=65536
levelTime=7f7fffff
speedLevel=300
queueTetrominoData=0,1
activeTetrominoData=6,255
gameField=$(well 1000000)
saveTime=9223372036854775807
VALUES

cat >"$work/no-well.values" <<VALUES
languageId=4
soundState=1
highscore=700
maxLinesRemoved=4
resendScoreOnSignIn=true
tutorialShown=false
score=0
linesRemoved=0
levelTime=3dcccccd
speedLevel=0
queueTetrominoData=2,4
activeTetrominoData=1,1
gameField=none
saveTime=86400
VALUES

status=0
check() {  # check WHAT EXPECTED ACTUAL
  if ! cmp -s "$2" "$3"; then
    echo "FAIL $1" >&2
    diff <(tr ',' '\n' <"$2") <(tr ',' '\n' <"$3") | head -20 >&2 || true
    status=1
  else
    echo "ok   $1"
  fi
}

for values in "$work"/*.values; do
  name=$(basename "$values" .values)
  "$tool" write "$values" "$work/$name.ours"
  "$tool" cloud "$values" "$work/$name.ours-cloud"
  mono "$work/VitrellBlocksGm.exe" write "$values" "$work/$name.theirs"
  mono "$work/VitrellBlocksGm.exe" cloud "$values" "$work/$name.theirs-cloud"

  check "$name: same bytes" "$work/$name.theirs" "$work/$name.ours"
  check "$name: same cloud buffer" "$work/$name.theirs-cloud" "$work/$name.ours-cloud"
  mono "$work/VitrellBlocksGm.exe" read "$work/$name.ours" >"$work/$name.read-by-theirs"
  check "$name: BinaryFormatter reads our file" "$values" "$work/$name.read-by-theirs"
  mono "$work/VitrellBlocksGm.exe" read "$work/$name.ours-cloud" >"$work/$name.cloud-read-by-theirs"
  check "$name: BinaryFormatter reads our cloud buffer" "$values" "$work/$name.cloud-read-by-theirs"
  "$tool" read "$work/$name.theirs" >"$work/$name.read-by-ours"
  check "$name: we read BinaryFormatter's file" "$values" "$work/$name.read-by-ours"
  "$tool" read "$work/$name.theirs-cloud" >"$work/$name.cloud-read-by-ours"
  check "$name: we read BinaryFormatter's cloud buffer" "$values" "$work/$name.cloud-read-by-ours"
done

size() { stat -c %s "$1"; }
[ "$(size "$work/round.ours")" = 1261 ] && [ "$(size "$work/no-well.ours")" = 437 ] &&
  [ "$(size "$work/round.ours-cloud")" = 2048 ] && [ "$(size "$work/no-well.ours-cloud")" = 512 ] ||
  { echo "FAIL golden sizes" >&2; status=1; }

exit $status
