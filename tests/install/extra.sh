#!/usr/bin/env bash
# The installed copy as a packager sees it: the files land where a desktop
# finds them and validate, the installed binary plays from any folder, and the
# Debian package recommends the CJK fonts instead of requiring them.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
id=org.dunwhistle.VitrellBlocks

cmake --install "$build" --prefix "$stage" >/dev/null
for file in bin/vitrell-blocks share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg share/man/man6/vitrell-blocks.6 \
            share/doc/vitrell-blocks/LICENSE; do
    [ -f "$stage/$file" ] || { echo "install: $file is missing"; exit 1; }
done
for size in 16 24 32 48 64 128 256 512; do
    [ -f "$stage/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || { echo "install: no ${size}px icon"; exit 1; }
done
desktop-file-validate "$stage/share/applications/$id.desktop"
appstreamcli validate --no-net "$stage/share/metainfo/$id.metainfo.xml"
if command -v groff >/dev/null; then groff -man -Tutf8 -z "$stage/share/man/man6/vitrell-blocks.6"; fi

cd "$work"
printf 'at 1 dump -\n' >script.txt
"$stage/bin/vitrell-blocks" --headless --seed 1 --data-dir "$work/data" --script script.txt 2>/dev/null \
    | grep -q '"scene":"MainMenu"' || { echo "install: the installed binary does not play"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/*.deb)
dpkg-deb -f "$deb" Recommends | grep -q fonts-noto-cjk || { echo "install: the CJK fonts are not recommended"; exit 1; }
if dpkg-deb -f "$deb" Depends | grep -q fonts-noto-cjk; then echo "install: the CJK fonts are required"; exit 1; fi
echo "install: files validate, the installed copy plays, $(basename "$deb") recommends the CJK fonts"
