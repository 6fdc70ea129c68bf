#!/usr/bin/env bash
# The installed copy as a packager sees it: the files land where a desktop
# finds them and validate, the installed binary plays from any folder, is
# hardened (PIE, relro, bind-now; fortified where the build optimises), and
# the Debian package recommends the CJK fonts instead of requiring them and
# passes lintian without an error or a warning.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
id=org.dunwhistle.VitrellBlocks

cmake --install "$build" --prefix "$stage" >/dev/null
for file in games/vitrell-blocks share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg share/man/man6/vitrell-blocks.6.gz \
            share/doc/vitrell-blocks/copyright share/doc/vitrell-blocks/changelog.gz; do
    [ -f "$stage/$file" ] || { echo "install: $file is missing"; exit 1; }
done
for size in 16 24 32 48 64 128 256 512; do
    [ -f "$stage/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || { echo "install: no ${size}px icon"; exit 1; }
done
desktop-file-validate "$stage/share/applications/$id.desktop"
appstreamcli validate --no-net "$stage/share/metainfo/$id.metainfo.xml"
if command -v groff >/dev/null; then zcat "$stage/share/man/man6/vitrell-blocks.6.gz" | groff -man -Tutf8 -z; fi
zcat "$stage/share/doc/vitrell-blocks/changelog.gz" | head -1 | grep -q '^vitrell-blocks (' \
    || { echo "install: the changelog does not start with an entry"; exit 1; }
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$stage/share/doc/vitrell-blocks/copyright" || { echo "install: the copyright file is not machine-readable"; exit 1; }

binary="$stage/games/vitrell-blocks"
readelf -d "$binary" | grep -q 'FLAGS.*BIND_NOW' || { echo "install: the binary is not bound at start (bind-now)"; exit 1; }
readelf -d "$binary" | grep -q 'FLAGS_1.*PIE' || { echo "install: the binary is not position-independent"; exit 1; }
readelf -lW "$binary" | grep -q GNU_RELRO || { echo "install: the binary has no read-only relocations (relro)"; exit 1; }
if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Debug$' "$build/CMakeCache.txt"; then
    readelf --dyn-syms -W "$binary" | grep -q '__[a-z_]*_chk' \
        || { echo "install: an optimised build without the checked C library functions (fortify)"; exit 1; }
fi

cd "$work"
printf 'at 1 dump -\n' >script.txt
"$stage/games/vitrell-blocks" --headless --seed 1 --data-dir "$work/data" --script script.txt 2>/dev/null \
    | grep -q '"scene":"MainMenu"' || { echo "install: the installed binary does not play"; exit 1; }

# The running window's class is the application id, so docks match it with the desktop entry.
if command -v Xvfb >/dev/null && command -v xprop >/dev/null && command -v xwininfo >/dev/null; then
    display=:$((90 + RANDOM % 400))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    game=
    stop_window_test() { [ -n "$game" ] && kill "$game" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null || true; }
    for _ in $(seq 50); do DISPLAY=$display xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=$display SDL_AUDIODRIVER=dummy "$binary" --renderer cpu --data-dir "$work/window" \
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
# Errors and warnings fail; lintian's notes (info) are printed for the reader.
report=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) \
    || { printf '%s\n' "$report"; echo "install: lintian finds errors or warnings in $(basename "$deb")"; exit 1; }
[ -z "$report" ] || printf '%s\n' "$report" | grep -v 'root privileges' || true
errors=$(printf '%s\n' "$report" | grep -c '^E:' || true)
warnings=$(printf '%s\n' "$report" | grep -c '^W:' || true)
echo "install: files validate, the installed copy plays and is hardened, $(basename "$deb") recommends the CJK fonts;" \
     "lintian: $errors errors, $warnings warnings"
