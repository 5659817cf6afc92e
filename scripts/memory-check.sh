#!/usr/bin/env bash
# Runs frames of the real game under valgrind's memcheck twice, N and 2N frames of play
# after a visit to the information and highscore screens, and checks that
#  - memcheck finds no error and no definitely lost block, and
#  - the heap still in use at the end is the same after 2N frames as after N.
# The run frees every image, tune and font at its end and every pool is a fixed array, so
# whatever a frame allocates (texts, the level background) must have been freed again; a
# frame that leaks, or that keeps growing a live structure, shows as more bytes in use
# after the longer run. Usage: scripts/memory-check.sh [BUILD_DIR] [N]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
frames="${2:-1500}"

if ! command -v valgrind >/dev/null; then
  echo "memory check skipped: valgrind is not installed"; exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
  local n="$1"
  echo "valgrind: $n frames"
  if ! ORBALUNE_MEMORY_FRAMES="$n" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      valgrind --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=3 \
      "$dir/orbalune_tests" --gtest_filter='MemoryRun.*' >"$work/$n.log" 2>&1; then
    cat "$work/$n.log"; echo "memory check FAILED: errors or leaks after $n frames"; exit 1
  fi
  grep -q '\[  PASSED  \] 1 test' "$work/$n.log" || { cat "$work/$n.log"; echo "memory check FAILED: the run did not pass"; exit 1; }
}
# Bytes still in use at exit, as memcheck's heap summary gives them.
in_use() { sed -n 's/.*in use at exit: \([0-9,]*\) bytes.*/\1/p' "$work/$1.log" | tr -d ,; }
lost() { sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$work/$1.log" | tr -d ,; }

run "$frames"
run "$((2 * frames))"
a=$(in_use "$frames"); b=$(in_use "$((2 * frames))")
la=$(lost "$frames"); lb=$(lost "$((2 * frames))")
echo "in use at exit: $a bytes after $frames frames, $b after $((2 * frames)); definitely lost: ${la:-0}, ${lb:-0}"
[ "${la:-0}" -eq 0 ] && [ "${lb:-0}" -eq 0 ] || { echo "memory check FAILED: definitely lost bytes"; exit 1; }
# A stream's buffer may settle a little later in one run than the other; a leak of even
# one text surface a frame would be thousands of times more.
[ $((b - a)) -le 1024 ] || { echo "memory check FAILED: the heap grew by $((b - a)) bytes over $frames frames"; exit 1; }
echo "memory check passed"
