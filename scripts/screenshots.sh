#!/usr/bin/env bash
# Takes pictures of the real game, headless, into docs/: the menu, play, the shop, a boss
# and the victory screen, and the benchmark's worst case. Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
scripts/build.sh "$build" >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/bench/orbalune_shots" "$tmp" >/dev/null
mkdir -p docs
for shot in menu play shop boss victory worst-case; do
  # Debian's python3 has PIL; the one on PATH may not.
  /usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2], optimize=True)' \
    "$tmp/$shot.bmp" "docs/$shot.png"
  echo "docs/$shot.png"
done
