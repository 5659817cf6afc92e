#!/usr/bin/env bash
# orbalune-mips32r2: builds the game and its suite for MIPS32r2 little-endian Linux into
# build-cross-mips32r2/ and runs the suite under qemu-mipsel. The mipsel libraries come from a
# sysroot unpacked with mmdebstrap (multiarch cannot install them beside the machine's
# libc6 when the two are at different versions).
set -euo pipefail
. "$(dirname "$0")/common.sh"

cross_need_pkgs build-essential cmake pkg-config g++-mipsel-linux-gnu qemu-user mmdebstrap

packages=(libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev
  libgtest-dev libstdc++-12-dev libc6-dev)
cross_private_apt mipsel
key="$( { declare -f cross_make_sysroot; cross_versions "${packages[@]}" libc6 libsdl2-2.0-0; } | cross_key)"
sysroot="$cross_cache/sysroot-mipsel-$key"
[ -d "$sysroot" ] || { cross_make_sysroot mipsel "$sysroot" "${packages[@]}"; cross_prune "$sysroot"; }

cross_build_and_test mips32r2 mipsel-mips32r2.cmake -DORBALUNE_SYSROOT="$sysroot" "$@"
