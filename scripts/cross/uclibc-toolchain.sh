# The uClibc-ng MIPS cross toolchains (mipsel-linux-uclibc) of orbalune-mips and
# orbalune-mips32r2; sourced after common.sh, not run. Sources: Debian's binutils-source
# and gcc-12-source, the kernel headers of linux-libc-dev:mipsel and uClibc-ng from
# third_party/.
#
# Four stages, each its own cache entry keyed by its function, its inputs and the key of the
# stage before, so a changed stage rebuilds only itself and what follows, and an
# interrupted build resumes at the stage that failed:
#   uclibc-binutils-KEY       binutils
#   uclibc-gcc1-KEY           a C-only gcc without a C library (soft float)
#   uclibc-libc-TARGET-KEY    kernel headers and uClibc-ng, from uclibc-ng/*.config, with
#                             the fixes in uclibc-ng/*.patch
#   uclibc-gcc-TARGET-KEY     the finished toolchain: gcc with C and C++, binutils, and the
#                             sysroot above under sysroot/
# TARGET is mips (MIPS32, soft float) or mips32r2 (MIPS32r2, hard float). An entry counts
# once it holds .done; one without it is a failed attempt and is built again.

uct_triplet=mipsel-linux-uclibc
uct_dir="$cross_root/scripts/cross"

# gcc's -march and float ABI for a target.
uct_target() {
  case "$1" in
    mips) uct_arch=mips32 uct_float=soft ;;
    mips32r2) uct_arch=mips32r2 uct_float=hard ;;
    *) echo "unknown uClibc target $1" >&2; return 1 ;;
  esac
}

# Runs a build step with its output in a log, shown only when it fails.
uct_run() {
  local log="$1"; shift
  "$@" >>"$log" 2>&1 || { tail -60 "$log" >&2; echo "failed: $* (log: $log)" >&2; return 1; }
}

uct_binutils() {
  local prefix="$1" work="$1.work"
  rm -rf "$work" && mkdir -p "$work/build"
  tar -xJf /usr/src/binutils/binutils-*.tar.xz -C "$work"
  cd "$work/build"
  uct_run "$work/log" "$work"/binutils-*/configure --target="$uct_triplet" --prefix="$prefix" \
    --with-sysroot --disable-nls --disable-werror --disable-multilib --disable-gdb \
    --disable-gdbserver --disable-gprofng --disable-sim
  uct_run "$work/log" make -j "$cross_jobs"
  uct_run "$work/log" make install
  cd / && rm -rf "$work"
}

# Unpacks gcc into DIR/gcc with Debian's patch that builds without the manuals its
# tarball leaves out.
uct_gcc_source() {
  tar -xJf /usr/src/gcc-12/gcc-*.tar.xz -C "$1"
  mv "$1"/gcc-*/ "$1/gcc"
  patch -d "$1/gcc" -p2 -s </usr/src/gcc-12/debian/patches/gcc-gfdl-build.diff
}

uct_gcc1() {
  local prefix="$1" binutils="$2" work="$1.work"
  rm -rf "$work" && mkdir -p "$work/build"
  uct_gcc_source "$work"
  cd "$work/build"
  PATH="$binutils/bin:$PATH" uct_run "$work/log" ../gcc/configure --target="$uct_triplet" \
    --prefix="$prefix" --with-as="$binutils/bin/$uct_triplet-as" \
    --with-ld="$binutils/bin/$uct_triplet-ld" --with-newlib --without-headers \
    --enable-languages=c --disable-shared --disable-threads --disable-libatomic \
    --disable-libgomp --disable-libquadmath --disable-libssp --disable-libsanitizer \
    --disable-libitm --disable-libvtv --disable-libstdcxx --disable-multilib --disable-nls \
    --disable-bootstrap --disable-decimal-float --disable-lto --with-arch=mips32 --with-abi=32 \
    --with-float=soft
  PATH="$binutils/bin:$PATH" uct_run "$work/log" make -j "$cross_jobs" all-gcc all-target-libgcc
  PATH="$binutils/bin:$PATH" uct_run "$work/log" make install-gcc install-target-libgcc
  cd / && rm -rf "$work"
}

# The sysroot of a target: kernel headers and uClibc-ng, built by the first gcc with the
# target's flags (its float ABI comes from the flags, not from that gcc's default).
uct_libc() {
  local root="$1" target="$2" binutils="$3" gcc1="$4" work="$1.work"
  rm -rf "$work" && mkdir -p "$work" "$root/usr/include"
  (cd "$work" && apt-get "${cross_apt_opts[@]}" download -qq linux-libc-dev >/dev/null)
  dpkg-deb -x "$work"/linux-libc-dev_*.deb "$work/headers"
  cp -a "$work/headers/usr/include/." "$root/usr/include/"
  mv "$root/usr/include/mipsel-linux-gnu/asm" "$root/usr/include/asm"
  rm -rf "$root/usr/include/mipsel-linux-gnu"
  tar -xJf "$cross_root"/third_party/uclibc-ng-*.tar.xz -C "$work"
  local src
  src="$(echo "$work"/uclibc-ng-*/)"
  local fix
  for fix in "$uct_dir"/uclibc-ng/*.patch; do
    patch -d "$src" -p1 -s <"$fix"
  done
  cat "$uct_dir/uclibc-ng/common.config" "$uct_dir/uclibc-ng/$target.config" >"$src/.config"
  echo "KERNEL_HEADERS=\"$root/usr/include\"" >>"$src/.config"
  local opts=(-C "$src" KERNEL_HEADERS="$root/usr/include")
  PATH="$gcc1/bin:$binutils/bin:$PATH" uct_run "$work/log" make "${opts[@]}" olddefconfig
  # olddefconfig drops what it does not know: a misspelt setting would go unnoticed.
  local line
  while IFS= read -r line; do
    case "$line" in
      [A-Z]*=*) grep -qxF "$line" "$src/.config" || { echo "uClibc-ng ignored $line" >&2; return 1; } ;;
      "# "[A-Z]*" is not set") ! grep -q "^${line:2:-11}=" "$src/.config" ||
        { echo "uClibc-ng turned on ${line:2:-11}" >&2; return 1; } ;;
    esac
  done < <(cat "$uct_dir/uclibc-ng/common.config" "$uct_dir/uclibc-ng/$target.config")
  PATH="$gcc1/bin:$binutils/bin:$PATH" uct_run "$work/log" make "${opts[@]}" -j "$cross_jobs" all
  PATH="$gcc1/bin:$binutils/bin:$PATH" uct_run "$work/log" make "${opts[@]}" PREFIX="$root" install
  rm -rf "$work"
}

# The finished toolchain: binutils copied in, the sysroot copied to sysroot/, and gcc
# with C and C++ whose default -march and float ABI are the target's.
uct_gcc2() {
  local prefix="$1" target="$2" binutils="$3" libc="$4" work="$1.work"
  uct_target "$target"
  rm -rf "$work" "$prefix" && mkdir -p "$work/build" "$prefix"
  cp -a "$binutils/." "$prefix/"
  cp -a "$libc" "$prefix/sysroot"
  rm -f "$prefix/.done" "$prefix/sysroot/.done"
  uct_gcc_source "$work"
  cd "$work/build"
  PATH="$prefix/bin:$PATH" uct_run "$work/log" ../gcc/configure --target="$uct_triplet" \
    --prefix="$prefix" --with-sysroot="$prefix/sysroot" \
    --with-as="$prefix/bin/$uct_triplet-as" --with-ld="$prefix/bin/$uct_triplet-ld" \
    --enable-languages=c,c++ --disable-shared --enable-static --enable-threads=posix \
    --enable-tls --enable-__cxa_atexit --enable-clocale=generic --disable-bootstrap \
    --disable-multilib --disable-nls --disable-lto --disable-libstdcxx-pch \
    --disable-libsanitizer --disable-libgomp --disable-libquadmath --disable-libssp \
    --disable-libitm --disable-libvtv --disable-decimal-float --with-arch="$uct_arch" \
    --with-abi=32 --with-float="$uct_float"
  PATH="$prefix/bin:$PATH" uct_run "$work/log" make -j "$cross_jobs" all-gcc all-target-libgcc all-target
  PATH="$prefix/bin:$PATH" uct_run "$work/log" make install-gcc install-target-libgcc \
    install-target-libstdc++-v3 install-target-libatomic
  cd / && rm -rf "$work"
}

# Builds (or finds) one stage and sets uct_entry to its directory:
# uct_stage NAME KEY FUNCTION ARGS...
uct_stage() {
  local name="$1" key="$2" fn="$3"; shift 3
  uct_entry="$cross_cache/$name-$(echo "$key" | cross_key)"
  # Another build script needing the same stage at the same time waits here rather than race.
  local lock
  exec {lock}>"$cross_cache/$name.lock"
  flock "$lock"
  if [ ! -f "$uct_entry/.done" ]; then
    cross_log "building $name (log: $uct_entry.work/log)"
    rm -rf "$uct_entry"
    local start=$SECONDS
    ("$fn" "$uct_entry" "$@")
    touch "$uct_entry/.done"
    cross_log "$name took $((SECONDS - start)) s"
    cross_prune "$uct_entry"
  fi
  exec {lock}>&-
}

# Builds (or finds) the toolchain of a target and sets uct_prefix to it, with its bin
# directory first on PATH. Needs cross_private_apt mipsel for the kernel headers.
uclibc_toolchain() {
  local target="$1" binutils gcc1 libc k1 k2 k3 k4
  uct_target "$target"
  k1="$( { declare -f uct_run uct_binutils; echo "$uct_triplet";
    dpkg-query -W -f='${Version}\n' binutils-source; } | cross_key)"
  uct_stage uclibc-binutils "$k1" uct_binutils
  binutils="$uct_entry"
  k2="$( { echo "$k1"; declare -f uct_gcc_source uct_gcc1;
    dpkg-query -W -f='${Version}\n' gcc-12-source; } | cross_key)"
  uct_stage uclibc-gcc1 "$k2" uct_gcc1 "$binutils"
  gcc1="$uct_entry"
  k3="$( { echo "$k2"; declare -f uct_libc;
    cat "$uct_dir/uclibc-ng/common.config" "$uct_dir/uclibc-ng/$target.config" \
      "$uct_dir"/uclibc-ng/*.patch;
    sha256sum "$cross_root"/third_party/uclibc-ng-*.tar.xz | cut -c1-64;
    cross_versions linux-libc-dev; } | cross_key)"
  uct_stage "uclibc-libc-$target" "$k3" uct_libc "$target" "$binutils" "$gcc1"
  libc="$uct_entry"
  k4="$( { echo "$k3"; declare -f uct_target uct_gcc2; } | cross_key)"
  uct_stage "uclibc-gcc-$target" "$k4" uct_gcc2 "$target" "$binutils" "$libc"
  uct_prefix="$uct_entry"
  PATH="$uct_prefix/bin:$PATH"
}
