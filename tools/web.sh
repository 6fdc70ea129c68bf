#!/usr/bin/env bash
# Builds the browser build (the web preset) and serves the page on 127.0.0.1,
# printing its address (http://127.0.0.1:PORT/) on standard output.
#   tools/web.sh [--no-setup] [--build-only] [--out DIR] [PORT]
# --out DIR writes the finished static site to DIR (emptied first) instead of
# serving it, ready to be put on any static HTTPS host.
set -euo pipefail
cd "$(dirname "$0")/.."
setup=1 serve=1 out=
while [ $# -gt 0 ]; do
  case "$1" in
    --no-setup) setup=0 ;;
    --build-only) serve=0 ;;
    --out) [ $# -ge 2 ] || { echo "web.sh: --out needs a folder" >&2; exit 2; }; out="$2"; serve=0; shift ;;
    *) break ;;
  esac
  shift
done
# Only an empty folder or an earlier site is emptied for --out.
if [ -n "$out" ] && [ -d "$out" ] && [ -n "$(ls -A "$out")" ] && [ ! -f "$out/vitrell-blocks.wasm" ]; then
  echo "web.sh: $out is neither empty nor an earlier site; not writing there" >&2
  exit 2
fi
[ "$setup" = 1 ] && bash tools/setup.sh --web >&2
# The page's icons come from the native icon tool: a small host build of it alone.
cmake -S . -B build-web-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DVB_BUILD_TESTS=OFF -DVB_BUILD_BENCH=OFF >&2
cmake --build build-web-host --target vb-icon-tool -j4 >&2
# Emscripten's JavaScript optimizer finds acorn in Debian's folder of Node modules.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >&2
cmake --build --preset web -j4 >&2
/usr/bin/python3 tools/web_site.py build-web/site build-web-host/tools/vb-icon-tool web/sw.js
if [ -n "$out" ]; then
  mkdir -p "$out"
  find "$out" -mindepth 1 -delete
  cp -R build-web/site/. "$out"/
  echo "site written to $out" >&2
  exit 0
fi
[ "$serve" = 1 ] || exit 0
exec /usr/bin/python3 tools/web_serve.py build-web/site "${1:-0}"
