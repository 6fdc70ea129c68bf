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

# The running window's class is the application id, so docks match it with the desktop entry.
if command -v Xvfb >/dev/null && command -v xprop >/dev/null && command -v xwininfo >/dev/null; then
    display=:$((90 + RANDOM % 400))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    game=
    stop_window_test() { [ -n "$game" ] && kill "$game" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null || true; }
    for _ in $(seq 50); do DISPLAY=$display xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=$display SDL_AUDIODRIVER=dummy "$stage/bin/vitrell-blocks" --renderer cpu --data-dir "$work/window" \
        >/dev/null 2>&1 &
    game=$!
    class=
    for _ in $(seq 100); do
        window=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | awk '/"Vitrell Blocks"/ { print $1; exit }')
        if [ -n "$window" ]; then class=$(DISPLAY=$display xprop -id "$window" WM_CLASS 2>/dev/null); break; fi
        sleep 0.1
    done
    stop_window_test
    case "$class" in
        *"\"$id\""*) echo "install: the window's class is $id" ;;
        *) echo "install: the window's class is not $id: ${class:-no window}"; exit 1 ;;
    esac
else
    echo "install: no Xvfb or xprop; the window's class is not checked"
fi

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/*.deb)
dpkg-deb -f "$deb" Recommends | grep -q fonts-noto-cjk || { echo "install: the CJK fonts are not recommended"; exit 1; }
if dpkg-deb -f "$deb" Depends | grep -q fonts-noto-cjk; then echo "install: the CJK fonts are required"; exit 1; fi
echo "install: files validate, the installed copy plays, $(basename "$deb") recommends the CJK fonts"
