#!/usr/bin/env bash
# The services store under kill -9 during play: a shorter setting than the
# 200 kills of a manual run (python3 tests/services/kill_test.py BUILD 200).
set -euo pipefail
python3 "$(dirname "$0")/kill_test.py" "${1:-build}" 30
