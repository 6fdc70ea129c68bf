#!/usr/bin/env bash
# The browser build in a real browser: builds the web preset, serves the page
# on 127.0.0.1 and drives it in Debian's Chromium (headless) through
# playwright-core, installed from the lock file. The argument is the native
# build folder, as for every extra.sh: its headless game is the one the page's
# round is compared with.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
bash "$root/tools/web.sh" --no-setup --build-only
cd "$root/tests/web"
npm ci --no-audit --no-fund --loglevel=error >/dev/null
address="$(mktemp)"
/usr/bin/python3 "$root/tools/web_serve.py" "$root/build-web/site" 0 >"$address" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$address"' EXIT
for _ in $(seq 50); do [ -s "$address" ] && break; sleep 0.1; done
VB_URL="$(head -1 "$address")" VB_NATIVE="$build/vitrell-blocks" node --test --test-concurrency=1 ./*.test.js
