#!/usr/bin/env bash
# Builds the browser build (the web preset) and serves the page on 127.0.0.1,
# printing its address (http://127.0.0.1:PORT/) on standard output.
#   tools/web.sh [--no-setup] [--build-only] [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
setup=1 serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --no-setup) setup=0 ;;
    --build-only) serve=0 ;;
    *) break ;;
  esac
  shift
done
[ "$setup" = 1 ] && bash tools/setup.sh --web >&2
# Emscripten's JavaScript optimizer finds acorn in Debian's folder of Node modules.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >&2
cmake --build --preset web -j4 >&2
[ "$serve" = 1 ] || exit 0
exec /usr/bin/python3 tools/web_serve.py build-web/site "${1:-0}"
