#!/usr/bin/env bash
# Plays round.txt with two builds of the game, each from a fresh data folder
# at the same path, and compares every dump and screenshot byte for byte. The
# save record's saveTime comes from the wall clock, so it is blanked in the
# dumps first.
#   bash tests/scenarios/compare.sh OLD_BINARY NEW_BINARY [SEED]
# NEW_ARGS (environment) adds options to the new side's run only, such as
# NEW_ARGS=--no-threads to compare a run without threads against one with.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
old="$(realpath "$1")" new="$(realpath "$2")" seed="${3:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for side in old new; do
    binary="$old" extra=()
    if [ "$side" = new ]; then binary="$new"; read -r -a extra <<< "${NEW_ARGS:-}"; fi
    rm -rf "$work/run" && mkdir -p "$work/run/out"
    (cd "$work/run" && "$binary" --headless --seed "$seed" --services offline --data-dir "$work/run/data" \
        ${extra[@]+"${extra[@]}"} --script "$here/round.txt" > out/stdout.txt 2> stderr.txt)
    sed -i -E 's/"saveTime": ?[0-9]+/"saveTime": 0/g' "$work/run/out/"*.json "$work/run/out/stdout.txt"
    mv "$work/run/out" "$work/$side"
done
count=0 differ=0
for f in "$work/old/"*; do
    name="$(basename "$f")"
    count=$((count + 1))
    if ! cmp -s "$f" "$work/new/$name"; then echo "differs: $name"; differ=$((differ + 1)); fi
done
[ "$(ls "$work/old" | wc -l)" = "$(ls "$work/new" | wc -l)" ] || { echo "the runs wrote different files"; exit 1; }
echo "$count files compared, $differ differ"
[ "$differ" = 0 ]
