#!/usr/bin/env bash
# Counts the instructions of one worst-case frame (game step, world drawing, flip) under
# callgrind: unlike wall time, this figure carries over to a slower processor.
# Usage: scripts/bench-callgrind.sh [BUILD_DIR] [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
frames="${2:-200}"
[ -x "$build/bench/orbalune_bench" ] || scripts/build.sh "$build" >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Only the frames are counted (the scene is put back outside them), and only the main
# thread: the mixer's thread decodes music meanwhile.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy valgrind --tool=callgrind --separate-threads=yes \
  --toggle-collect=bench_worst_case_frame --callgrind-out-file="$out/cg.out" \
  "$build/bench/orbalune_bench" --worst-frames "$frames" >"$out/log" 2>&1 ||
  { cat "$out/log"; exit 1; }

main_thread="$out/cg.out-01"
total=$(awk '/^(summary|totals):/ {print $2; exit}' "$main_thread")
echo "worst-case frames counted:        $frames"
echo "instructions per worst-case frame: $((total / frames))"
# The split: inclusive counts of the frame's parts, per frame.
callgrind_annotate --inclusive=yes --threshold=100 "$main_thread" 2>/dev/null |
  awk -v n="$frames" '
    function part(label) { gsub(",", "", $1); printf "  %-34s %d\n", label, $1 / n }
    /:berechnungen\(\) \[/                { part("  game step (berechnungen)") }
    /:weltzeichnen\(\) \[/                { part("  world drawing (weltzeichnen)") }
    /:SDL_Flip \[/                         { part("  SDL_Flip") }
    /:TTF_RenderText_Solid \[/             { part("    of which the six texts (TTF)") }
  '
