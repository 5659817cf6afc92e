#!/usr/bin/env bash
# orbalune-gp2x: builds the handheld game (joystick buttons, highscore file in the working
# directory) and its suite for the GP2X itself: ARM920T (ARMv4T, no FPU), Linux 2.4 with
# the old ARM system-call ABI. Its own uClibc-ng toolchain and every library from source
# (see uclibc-toolchain.sh and uclibc-build.sh), one statically linked file each, into
# build-cross-gp2x/. Then:
#   - gp2x-check.sh reads both files' disassembly: ARMv4T instructions only, no FPU, no
#     kernel user helpers, only Linux 2.4's system calls, the old ABI;
#   - the whole suite runs inside qemu-system-arm on a Linux kernel that runs old-ABI
#     programs (arm-system.sh): there threads, SDL's timer and the audio thread run, which
#     qemu-user refuses to LinuxThreads;
#   - the device run: the game plays in such a machine with a screen, a sound chip, a
#     stand-in for the GP2X's buttons and no mouse, started as the GP2X's menu starts it,
#     with SDL's own drivers; its screen, sound and end are checked from outside.
# Each machine stage has a result line of its own; the script fails if either failed.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/uclibc-build.sh"
. "$(dirname "$0")/gp2x-check.sh"
. "$(dirname "$0")/arm-system.sh"

uclibc_build gp2x -DORBALUNE_GP2X=ON "$@"
dir="$cross_root/build-cross-gp2x"
gp2x_check_refuses
for program in orbalune orbalune_tests; do
  gp2x_check_program "$dir/$program"
done
file "$dir/orbalune"
# Both stages run whatever the other's verdict. Not called behind || (which would switch
# off -e inside them): each sets -e in its own subshell.
set +e
armsys_run_suite "$uct_triplet-gcc" "$dir/orbalune_tests" "$cross_root" "$dir/orbalune"
suite=$?
armsys_device_run "$uct_triplet-gcc" "$dir/orbalune" "$cross_root"
device=$?
set -e
if [ "$device" -eq 0 ]; then
  echo "== orbalune-gp2x device run: passed"
else
  echo "== orbalune-gp2x device run: FAILED"
fi
[ "$suite" -eq 0 ] && [ "$device" -eq 0 ]
