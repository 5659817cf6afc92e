#!/usr/bin/env bash
# orbalune-pc: builds the game and its suite for i386 Linux into build-cross-pc/ and runs the
# suite under qemu-i386. The i386 libraries come from Debian through multiarch.
set -euo pipefail
. "$(dirname "$0")/common.sh"

cross_need_pkgs build-essential cmake pkg-config g++-i686-linux-gnu qemu-user \
  libsdl-mixer1.2-dev libgtest-dev
cross_need_arch i386
cross_need_pkgs libsdl1.2-compat-dev:i386 libsdl-image1.2-dev:i386 libsdl-ttf2.0-dev:i386 \
  libsdl-mixer1.2:i386 libgtest-dev:i386

# Debian 12 cannot install libsdl-mixer1.2-dev:i386 (libmad0-dev:i386), so link the
# runtime library and take the header from the amd64 -dev package: it is the same on every
# architecture. A pkg-config file and a link name make it look like any other library.
pc_shim() {
  local dir="$1"
  ln -s /usr/lib/i386-linux-gnu/libSDL_mixer-1.2.so.0 "$dir/libSDL_mixer.so"
  cat >"$dir/SDL_mixer.pc" <<PC
Name: SDL_mixer
Description: SDL_mixer 1.2 runtime library of i386 with the architecture-free header
Version: $(dpkg-query -W -f='${Version}' libsdl-mixer1.2:i386)
Requires: sdl
Libs: -L$dir -lSDL_mixer
Cflags: -I/usr/include/SDL
PC
}
key="$( { declare -f pc_shim; dpkg-query -W -f='${Version}\n' libsdl-mixer1.2:i386 libsdl-mixer1.2-dev; } | cross_key)"
cross_entry pc-mixer-shim "$key" pc_shim
shim="$cross_entry_dir"

cross_build_and_test pc i686-linux-gnu.cmake -DORBALUNE_PKG_CONFIG_PATH="$shim" "$@"
