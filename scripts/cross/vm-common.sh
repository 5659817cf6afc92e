# Shared by the emulated Linux machines (arm-system.sh and mips-system.sh): their kernels,
# built from Debian's linux-source-6.1 and cached by recipe, their init
# (vm-common/init.c), their initramfs images, the environment of the programs they run and
# the device run's reference pictures. Sourced after common.sh, not run; it only sets
# functions and variables, so each machine's file sources it.
#
#   vm_kernel NAME FRAGMENT MAKER PACKAGES...
#       Finds the kernel NAME in the cache or has the function MAKER build it (MAKER DIR,
#       usually through vm_make_kernel); sets vm_kernel_dir. The cache key covers MAKER,
#       the functions it builds with, the config fragment FRAGMENT and the versions of the
#       Debian PACKAGES (the source and the compiler).
#
#   vm_make_kernel DIR FRAGMENT DEFCONFIG FILES MAKE_ARGS...
#       Configures the kernel with DEFCONFIG merged with FRAGMENT, checks that every line
#       of FRAGMENT held, builds the FILES (paths in the source tree, a word list; each is
#       made as the target of its file name) with the MAKE_ARGS (ARCH=..., CROSS_COMPILE=...)
#       and puts them with the final .config into DIR. Builds in the current folder.
#
#   vm_stage STAGE CC MACHINE PATHS...
#       Fills the folder STAGE with init (vm-common/init.c compiled static with CC, which
#       must give a program for readelf's machine MACHINE), empty /dev, /proc, /tmp and
#       /root, and the host PATHS, each at its own absolute path.
#
#   vm_pack STAGE IMAGE
#       Packs STAGE into the gzip'd cpio archive IMAGE.
#
#   vm_env_lines [device]
#       Writes the environment a program in a machine gets, as init's config lines.
#
#   vm_reference DIR
#       Writes the device run's reference pictures into DIR.
#
#   vm_deb_path ARCH PACKAGE PATH
#       Sets vm_deb_path to PATH out of a Debian package, kept in the cache.
#
# vm_bound (VM_BOUND, 6 hours unless set) is the safety bound of one machine against a
# hang; nothing waits for a machine by the clock.

vm_bound="${VM_BOUND:-6h}"
vm_init="$cross_root/scripts/cross/vm-common/init.c"

vm_kernel() {
  local name="$1" fragment="$2" maker="$3"; shift 3
  local key
  key="$( {
    declare -f "$maker" vm_make_kernel vm_check_config cross_make
    cat "$fragment"
    dpkg-query -W -f='${Package} ${Version}\n' "$@"
  } | cross_key)"
  cross_entry "$name" "$key" "$maker"
  vm_kernel_dir="$cross_entry_dir"
}

# Fails when a line of the config fragment FRAGMENT did not come out of the merge into
# CONFIG unchanged (Kconfig drops or changes what misses a dependency).
vm_check_config() {
  local fragment="$1" config="$2" line name bad=0
  while IFS= read -r line; do
    case "$line" in
      CONFIG_*)
        grep -qxF "$line" "$config" || { echo "kernel config: $line did not hold" >&2; bad=1; } ;;
      "# CONFIG_"*" is not set")
        name="${line#\# }"; name="${name%% *}"
        if grep -q "^$name=" "$config"; then echo "kernel config: $name is still set" >&2; bad=1; fi ;;
    esac
  done <"$fragment"
  return "$bad"
}

vm_make_kernel() {
  local dir="$1" fragment="$2" defconfig="$3" files="$4"; shift 4
  local src="$PWD/linux-source-6.1" file targets=()
  tar -xJf /usr/src/linux-source-6.1.tar.xz
  cross_make "$src" "$@" "$defconfig"
  (cd "$src" && env "$@" scripts/kconfig/merge_config.sh -m .config "$fragment") \
    >"$src/merge.out" 2>&1 || { tail -30 "$src/merge.out"; return 1; }
  cross_make "$src" "$@" olddefconfig
  vm_check_config "$fragment" "$src/.config" || return 1
  for file in $files; do targets+=("$(basename "$file")"); done
  cross_make "$src" "$@" -j "$cross_jobs" "${targets[@]}"
  for file in $files; do cp "$src/$file" "$dir/"; done
  cp "$src/.config" "$dir/"
}

vm_stage() {
  local stage="$1" cc="$2" machine="$3"; shift 3
  mkdir -p "$stage"/{bin,dev,proc,tmp,root}
  # CC is a command with its options, split into words on purpose.
  # shellcheck disable=SC2086
  $cc -static -O2 -Wall -Wextra -o "$stage/init" "$vm_init"
  if ! readelf -h "$stage/init" | grep -q "Machine:.*$machine" || readelf -l "$stage/init" | grep -q INTERP; then
    echo "init from '$cc' is not a static $machine program" >&2
    return 1
  fi
  local path up skip
  while IFS= read -r path; do
    [ -e "$path" ] || { echo "not found: $path" >&2; return 1; }
    # Below a folder already taken: it comes with that folder (and a mkdir here would go
    # through the symlink into the host's tree).
    skip=0
    up="$path"
    while [ "$up" != / ]; do
      up="$(dirname "$up")"
      if [ -L "$stage$up" ]; then skip=1; break; fi
    done
    [ "$skip" -eq 0 ] || continue
    mkdir -p "$stage$(dirname "$path")"
    ln -s "$path" "$stage$path"
  done < <(for path in "$@"; do realpath -s "$path"; done | LC_ALL=C sort -u)
}

# Owned by root, symlinks followed.
vm_pack() {
  local stage="$1" image="$2"
  (cd "$stage" && find -L . -mindepth 1 -printf '%P\n' | LC_ALL=C sort |
    cpio -o -H newc -L -R 0:0 --quiet) | gzip -1 >"$image"
}

# Writes the environment a program in the machine gets, as config lines: SDL's dummy
# drivers, except with "device", where it meets the machine's own screen and sound.
vm_env_lines() {
  [ "${1:-}" = device ] || printf 'env=%s\n' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  printf 'env=%s\n' HOME=/root PATH=/bin:/usr/bin
}

# Builds orbalune_device_reference natively from the clone into build-cross-reference and
# writes its pictures into DIR.
vm_reference() {
  local dir="$1" build="$cross_root/build-cross-reference"
  "$cross_root/scripts/setup.sh" >/dev/null
  cross_log "building the device run's reference in $build"
  mkdir -p "$build"
  # Two device runs at once (the MIPS builds side by side) share the one build folder.
  (
    flock 9
    cmake -S "$cross_root" -B "$build" -DORBALUNE_WERROR=ON -DORBALUNE_TESTS=OFF >/dev/null
    cmake --build "$build" -j "$cross_jobs" --target orbalune_device_reference >"$build/make.out" 2>&1 ||
      { tail -40 "$build/make.out"; exit 1; }
  ) 9>"$build/.lock"
  mkdir -p "$dir"
  (cd "$cross_root" && "$build/bench/orbalune_device_reference" "$dir" >/dev/null)
}

# Sets vm_deb_path to PATH (a file or folder) out of the Debian package PACKAGE of the
# architecture ARCH, downloaded through the private apt (cross_private_apt) and kept in the
# cache.
vm_deb_path() {
  local arch="$1" package="$2" path="$3" key
  cross_private_apt "$arch"
  key="$( {
    declare -f vm_deb_path vm_deb_make
    echo "$arch $path"
    cross_versions "$package"
  } | cross_key)"
  cross_entry "vm-deb-$package" "$key" vm_deb_make "$package" "$path"
  vm_deb_path="$cross_entry_dir/$(basename "$path")"
}

# Puts PATH out of PACKAGE (of the private apt's architecture) into DIR.
vm_deb_make() {
  local dir="$1" package="$2" path="$3"
  apt-get "${cross_apt_opts[@]}" download -qq "$package" >/dev/null
  dpkg-deb -x "${package}_"*.deb root
  [ -e "root$path" ] || { echo "$package has no $path" >&2; return 1; }
  mv "root$path" "$dir/"
}
