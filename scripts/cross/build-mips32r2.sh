#!/usr/bin/env bash
# orbalune-mips32r2: builds the game and its suite for a MIPS32r2 CPU with an FPU, Linux with
# uClibc-ng, as statically linked programs into build-cross-mips32r2/ and runs the suite
# under qemu-mipsel on a 24Kf. See uclibc-build.sh for what goes into them.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/uclibc-build.sh"
uclibc_build_and_test_mips mips32r2 "$@"
