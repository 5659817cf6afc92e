#!/usr/bin/env bash
# Sets everything up, builds every variant and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
# The real-window test also needs an X server to run in, and tools to drive and see it
# (Pillow and numpy find the pointer in its pictures);
# the memory check needs valgrind.
scripts/setup.sh xvfb xdotool imagemagick valgrind python3-pil python3-numpy
# The set-up's apt calls wait for another apt instead of failing.
tests/scripts/apt-wait.sh
# Builds at once share the cross builds' cache: they wait for each other's entries and
# never remove one in use.
tests/scripts/cache-entry.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs=$(nproc)

run_suite() {
  local dir="$1"; shift
  echo "== $dir"
  scripts/build.sh "$dir" "$@"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build                                   # the PC game
run_suite build-gp2x -DORBALUNE_GP2X=ON            # handheld input and highscore path
run_suite build-asan -DORBALUNE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

# A few thousand frames under valgrind: no leak, no heap growth from frame to frame.
scripts/memory-check.sh build

# The real program in a real window, played from the keyboard.
scripts/window-test.sh build/orbalune

# The same suite on the foreign targets, under qemu-user.
scripts/cross/test-all.sh

# The asset generator still makes exactly the committed files.
scripts/setup.sh python3-pil python3-numpy vorbis-tools fonts-comfortaa
tools/assets/check-deterministic.sh
