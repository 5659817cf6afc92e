#!/usr/bin/env bash
# Counts the instructions the game executes on each foreign target, and what that comes to
# on a small device. Usage: scripts/count-instructions.sh [TARGET...]
# (pc, mips, mips32r2, gp2x; all four by default).
#
# bench/count_main.cpp (orbalune_count, built with the toolchain and library root of the
# target's cross build) runs each stretch between calls of count_mark();
# tools/count/insn-count.c, a qemu plugin, notes the running total whenever that function
# starts. pc, mips and mips32r2 run under qemu-user with their toolchain file's emulator;
# gp2x inside a whole emulated ARM machine (scripts/cross/arm-system.sh), because
# qemu-user refuses LinuxThreads' threads; there only user space (below 0xc0000000) counts.
#
# The figures, in millions of instructions:
#   music     the ten level tunes (data/bgm*.ogg) decoded whole through the target's
#             SDL_mixer (Mix_LoadWAV_RW, so through Tremor or libvorbis, whichever it
#             links), per second of audio; mixing into the device's buffer is left out
#   worst     100 worst-case frames (bench/scene.h), each after the scene is put back,
#             less the 100 put-backs alone; 5 frames before them fill the caches
#   late      the same for the typical late-game scene (level 26 with the dragon)
#   start-up  from the first instruction to the end of the first menu frame: the main
#             thread alone under qemu-user; in the ARM machine the whole program from its
#             entry point, so the mixer's first buffers of menu music count there too
# A frame is the game's frame(): events, the frame's blocks, SDL_Flip (dummy video).
#
# What runs by wall time, and how the counted stretches hold it still:
#   - SDL 1.2's timer thread wakes every millisecond: SDL_QuitSubSystem(SDL_INIT_TIMER)
#     ends it (the game only reads SDL_GetTicks, which needs no thread);
#   - the mixer's audio thread decodes and mixes every 4096 samples of wall time: the
#     program holds SDL_LockAudio() from before the first mark to after the last, so that
#     thread waits on the lock (recursive: the game's own Mix_ calls still pass); music
#     and channels are halted first, so every run starts from the same mixer state;
#   - LinuxThreads' manager thread (gp2x) wakes every 2 s for a few instructions.
# Whole processes are counted. Under qemu-user every guest thread is a vCPU of its own
# (vcpus=on), and the script prints what the other threads ran between the marks. A
# second run gives the same figures whatever the machine's speed or load, to within a few
# hundred instructions a frame: the heap that the mixer's thread leaves behind from its
# first buffers, before the hold, steers what the game's own allocations cost.
#
# Where a program holds soft-float routines (mips, gp2x), the frame runs also charge them
# to the functions that called them (the plugin's region= option), and the script prints
# those callers and the functions that ran most, per frame.
set -euo pipefail
. "$(dirname "$0")/cross/common.sh"
. "$(dirname "$0")/cross/arm-system.sh"
cd "$cross_root"

frames=100
# The device the shares are for.
mhz=200
cycles_per_insn=1.3

targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(pc mips mips32r2 gp2x)
for t in "${targets[@]}"; do
  [ -x "scripts/cross/build-$t.sh" ] || { echo "unknown target: $t" >&2; exit 2; }
done

cross_need_pkgs build-essential cmake qemu-user binutils python3
work="$cross_root/build-count"
mkdir -p "$work"
plugin="$work/libinsn-count.so"
# Built aside and moved in, so a second run of this script never loads a half-written file.
gcc -O2 -Wall -Wextra -shared -fPIC -o "$plugin.$$" tools/count/insn-count.c -lpthread
mv "$plugin.$$" "$plugin"

# Builds orbalune_count for target T into build-count-T with the options of its cross
# build (build-cross-T/.cross-args, made by scripts/cross/build-T.sh when missing). Sets
# program.
count_build() {
  local t="$1" words out="$cross_root/build-count-$1"
  [ -f "build-cross-$t/.cross-args" ] || "scripts/cross/build-$t.sh"
  read -ra words <"build-cross-$t/.cross-args"
  # A folder configured for another root or toolchain keeps stale paths.
  [ "$(cat "$out/.count-args" 2>/dev/null)" = "${words[*]}" ] || rm -rf "$out"
  mkdir -p "$out"
  echo "${words[*]}" >"$out/.count-args"
  cross_log "building orbalune_count for $t in $out"
  {
    cmake -S "$cross_root" -B "$out" -DORBALUNE_WERROR=ON -DORBALUNE_TESTS=OFF \
      -DORBALUNE_BENCH=ON -DCMAKE_TOOLCHAIN_FILE="$cross_root/cmake/toolchains/${words[0]}" \
      "${words[@]:1}" &&
      cmake --build "$out" --target orbalune_count -j "$cross_jobs"
  } >"$out/build.log" 2>&1 || { tail -40 "$out/build.log"; return 1; }
  program="$out/bench/orbalune_count"
}

# An address as the plugin prints it.
address() { printf '0x%x\n' "$1"; }

# The address of a function symbol of the program.
symbol() {
  address "0x$(readelf -sW "$program" | awk -v s="$1" '$4 == "FUNC" && $8 == s { print $2; exit }')"
}

# Runs orbalune_count ARGS... of target T with the plugin options OPTS; the plugin writes
# its totals to REPORT, the program's output goes to standard output.
count_run() {
  local t="$1" report="$2" opts="$3"; shift 3
  local load="$plugin,out=$report,$opts"
  if [ "$t" = gp2x ]; then
    # The machine's init is built with the C compiler beside the target's C++ compiler.
    local cxx
    cxx="$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' \
      "$(dirname "$program")"/../CMakeFiles/*/CMakeCXXCompiler.cmake)"
    armsys_run "${cxx%g++}gcc" "$cross_root" "$program" "$cross_root/data" \
      "$cross_root/future.ttf" -- -plugin "$load,below=0xc0000000" -- "$program" "$@"
  else
    local emulator
    read -ra emulator <"$program.emulator"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      "${emulator[0]}" -plugin "$load" "${emulator[@]:1}" "$program" "$@"
  fi
}

# Prints the totals noted at the hits of marker ADDR in REPORT, one a line; with a third
# argument, the total of that vCPU instead.
hits() {
  awk -v a="$2" -v v="${3:-}" '$1 == "mark" && $3 == a { print (v == "" ? $4 : $(5 + v)) }' "$1"
}

# Checks that REPORT holds N hits of marker ADDR.
expect_hits() {
  local n
  n="$(hits "$1" "$2" | wc -l)"
  [ "$n" -eq "$3" ] || { echo "$1: $n marker hits, not $3" >&2; return 1; }
}

# Instructions of the threads other than the main one from the first marker hit in REPORT
# to the last (vcpus=on).
others() {
  awk '$1 == "mark" { s = 0; for (i = 6; i <= NF; i++) s += $i; if (!n++) first = s; last = s }
       END { print last - first }' "$1"
}

# Counts every figure of target T into build-count/T/ and appends its row to the
# summary's table.
count_target() {
  local t="$1" out="$work/$1" start=$SECONDS
  rm -rf "$out"
  mkdir -p "$out"
  count_build "$t"
  local mark entry ranges opts frame_opts startup_opts
  mark="$(symbol count_mark)"
  entry="$(address "$(readelf -h "$program" | awk '/Entry point/ { print $4 }')")"
  ranges="$(tools/count/attribute.py softfloat-ranges "$program" | paste -sd, -)"
  opts="mark=$mark"
  # Under qemu-user each guest thread is a vCPU: the main thread's count apart, and the
  # others' shown at rest between the marks. The machine's one vCPU runs every process.
  [ "$t" = gp2x ] || opts+=",vcpus=on"
  frame_opts="$opts"
  [ -z "$ranges" ] || frame_opts+=",$ranges"
  startup_opts="$opts"
  [ "$t" != gp2x ] || startup_opts+=",mark=$entry"

  cross_log "counting on $t"
  local pids=() name failed=0
  # Runs one count in the background; the ARM machines one at a time, since each boot
  # refreshes the private apt state of arm-system.sh.
  count_bg() {
    count_run "$@" &
    pids+=($!)
    if [ "$t" = gp2x ]; then
      wait "$!" || failed=1
      pids=()
    fi
  }
  count_bg "$t" "$out/music.txt" "$opts" music data/bgm*.ogg >"$out/music.out" 2>&1
  for name in worst late; do
    count_bg "$t" "$out/$name.txt" "$frame_opts,blocks=$out/$name.blocks" "$name" "$frames" \
      >"$out/$name.out" 2>&1
  done
  count_bg "$t" "$out/startup.txt" "$startup_opts" startup >"$out/startup.out" 2>&1
  local pid
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  if [ "$failed" -ne 0 ]; then
    tail -n 20 "$out"/*.out >&2
    return 1
  fi

  expect_hits "$out/music.txt" "$mark" 2
  expect_hits "$out/worst.txt" "$mark" 3
  expect_hits "$out/late.txt" "$mark" 3
  expect_hits "$out/startup.txt" "$mark" 1
  local seconds startup
  seconds="$(awk '$1 == "seconds" { print $2 }' "$out/music.out")"
  if [ "$t" = gp2x ]; then
    # The machine's own init ran before the program's entry.
    startup=$(($(hits "$out/startup.txt" "$mark") - $(hits "$out/startup.txt" "$entry" | tail -1)))
  else
    startup="$(hits "$out/startup.txt" "$mark" 0)"
    echo "orbalune-$t: other threads between the marks: music $(others "$out/music.txt")," \
      "worst $(others "$out/worst.txt"), late $(others "$out/late.txt") instructions" \
      >>"$summary/others"
  fi
  {
    printf 'orbalune-%s' "$t"
    hits "$out/music.txt" "$mark" | paste -sd' ' |
      awk -v s="$seconds" '{ printf " %.2f", ($2 - $1) / s / 1e6 }'
    # The frames with their scene resets, less the resets alone.
    for name in worst late; do
      hits "$out/$name.txt" "$mark" | paste -sd' ' |
        awk -v n="$frames" '{ printf " %.3f", (($2 - $1) - ($3 - $2)) / n / 1e6 }'
    done
    awk -v s="$startup" 'BEGIN { printf " %.1f\n", s / 1e6 }'
  } >>"$summary/table"
  if [ -n "$ranges" ]; then
    for name in worst late; do
      echo "orbalune-$t, $name frame:"
      tools/count/attribute.py report "$program" "$out/$name.blocks" "$frames"
    done >>"$summary/softfloat"
  fi
  cross_log "$t counted in $((SECONDS - start)) s"
}

summary="$(mktemp -d)"
trap 'rm -rf "$summary"' EXIT
touch "$summary/table" "$summary/others" "$summary/softfloat"
for t in "${targets[@]}"; do count_target "$t"; done

echo
echo "Millions of instructions (under qemu, $frames frames of each scene): per second of music,"
echo "per worst-case and per typical late-game frame, for start-up to the first menu frame;"
echo "then the share of a $mhz MHz CPU at $cycles_per_insn cycles per instruction that music, 20"
echo "late-game frames a second and 20 worst-case frames a second take."
echo
awk -v mhz="$mhz" -v cpi="$cycles_per_insn" '
  function share(m) { return sprintf("%.0f %%", 100 * m * cpi / mhz) }
  BEGIN {
    printf "%-18s %9s %9s %9s %9s | %7s %9s %9s | %s\n", "target", "music/s", "worst", "late",
      "start-up", "music", "20 late", "20 worst", "music + 20 late"
  }
  {
    music = $2; worst = $3; late = $4
    printf "%-18s %9.2f %9.3f %9.3f %9.1f | %7s %9s %9s | %.1f M/s\n", $1, music, worst, late,
      $5, share(music), share(20 * late), share(20 * worst), music + 20 * late
  }' "$summary/table"
echo
echo "Goal on orbalune-mips and orbalune-gp2x: music <= 25 M/s, music + 20 late frames <= 100 M/s."
awk '$1 == "orbalune-mips" || $1 == "orbalune-gp2x" {
       ok = $2 <= 25 && $2 + 20 * $4 <= 100
       printf "  %s: %s\n", $1, ok ? "met" : "MISSED"
     }' "$summary/table"
if [ -s "$summary/others" ]; then
  echo
  cat "$summary/others"
fi
if [ -s "$summary/softfloat" ]; then
  echo
  echo "Per frame where floats are done in software: the soft-float routines charged to the"
  echo "functions that called them (with the routines and calls), and the functions that ran most."
  cat "$summary/softfloat"
fi
