#!/usr/bin/env bash
# Sets everything up, builds the game and starts it from the repo root (where data/ and
# future.ttf are).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DORBALUNE_TESTS=OFF -DORBALUNE_BENCH=OFF
exec build/orbalune
