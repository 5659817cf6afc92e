#!/usr/bin/env bash
# Sets everything up, builds the game and starts it from the repo root (where data/ and
# future.ttf are). It builds in its own folder: the test command's build/ has other options,
# and sharing one would rebuild each from scratch after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build-game -DORBALUNE_TESTS=OFF -DORBALUNE_BENCH=OFF
exec build-game/orbalune
