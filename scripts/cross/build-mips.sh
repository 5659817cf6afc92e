#!/usr/bin/env bash
# orbalune-mips: builds the game and its suite for a MIPS32 CPU without an FPU, Linux with
# uClibc-ng, as statically linked programs into build-cross-mips/ and runs the suite under
# qemu-mipsel on a 4Kc (no FPU). See uclibc-build.sh for what goes into them.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/uclibc-build.sh"
uclibc_build_and_test_mips mips "$@"
