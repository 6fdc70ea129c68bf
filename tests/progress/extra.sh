#!/usr/bin/env bash
# The save reader under the fuzzer: a bounded run with the sanitizers on.
set -euo pipefail
bash "$(dirname "$0")/fuzz/run.sh" 300000
