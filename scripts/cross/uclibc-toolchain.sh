# The uClibc-ng cross toolchains of orbalune-mips, orbalune-mips32r2 (mipsel-linux-uclibc)
# and orbalune-gp2x (arm-linux-uclibcgnueabi, the old ARM ABI); sourced after common.sh, not
# run. Sources: Debian's binutils-source and gcc-12-source, the kernel headers of the
# target's linux-libc-dev and uClibc-ng from third_party/.
#
# Four stages, each its own cache entry keyed by its function, its inputs and the key of the
# stage before, so a changed stage rebuilds only itself and what follows, and an
# interrupted build resumes at the stage that failed:
#   uclibc-binutils-FAMILY-KEY  binutils
#   uclibc-gcc1-FAMILY-KEY      a C-only gcc without a C library (soft float)
#   uclibc-libc-TARGET-KEY      kernel headers and uClibc-ng, from uclibc-ng/*.config, with
#                               the fixes in uclibc-ng/*.patch and uclibc-ng/FAMILY/*.patch
#   uclibc-gcc-TARGET-KEY       the finished toolchain: gcc with C and C++, binutils, and the
#                               sysroot above under sysroot/
# FAMILY is mipsel or arm; TARGET is mips (MIPS32, soft float), mips32r2 (MIPS32r2, hard
# float) or gp2x (ARM920T, ARMv4T, old ABI, soft float). gcc takes the fixes in
# gcc/FAMILY/*.patch. Each stage is a cache entry of cross_entry (cache.sh): its function
# installs into the entry's path and builds in the scratch folder it starts in.

uct_dir="$cross_root/scripts/cross"

# What a target is built for: its family, triplet, Debian architecture (for the kernel
# headers), gcc's configure options for the CPU and float ABI, and the compiler flags of the
# libraries built with it.
uct_target() {
  uct_target_name="$1"
  case "$1" in
    mips | mips32r2)
      uct_family=mipsel uct_triplet=mipsel-linux-uclibc uct_debarch=mipsel
      uct_asm=mipsel-linux-gnu
      uct_cpu1=(--with-arch=mips32 --with-abi=32 --with-float=soft)
      uct_calls=(uclibc-ng/mipsel/linux-2.6.24-syscalls.txt unistd_o32.h 4000)
      ;;&
    mips)
      uct_cpu=("${uct_cpu1[@]}") uct_cflags="-march=mips32 -msoft-float" uct_float=soft
      uct_threads=(--enable-tls) uct_cmake=mipsel-mips32.cmake ;;
    mips32r2)
      uct_cpu=(--with-arch=mips32r2 --with-abi=32 --with-float=hard)
      uct_cflags="-march=mips32r2 -mhard-float" uct_float=hard
      uct_threads=(--enable-tls) uct_cmake=mipsel-mips32r2.cmake ;;
    gp2x)
      # gcc refuses the old arm-linux-uclibc triplets; with --with-abi=apcs-gnu this one
      # makes old-ABI code all the same (no __ARM_EABI__, no EABI version in the header).
      uct_family=arm uct_triplet=arm-linux-uclibcgnueabi uct_debarch=armel
      uct_asm=arm-linux-gnueabi
      uct_calls=(uclibc-ng/arm/linux-2.4-syscalls.txt unistd-oabi.h 0)
      uct_cpu1=(--with-cpu=arm920t --with-abi=apcs-gnu --with-float=soft --with-mode=arm)
      uct_cpu=("${uct_cpu1[@]}") uct_cflags="-mcpu=arm920t -marm -mabi=apcs-gnu -mfloat-abi=soft"
      uct_float=soft uct_cmake=arm-gp2x.cmake
      # Linux 2.4 has no TLS register: LinuxThreads, no thread-local storage.
      uct_threads=(--disable-tls) ;;
    *) echo "unknown uClibc target $1" >&2; return 1 ;;
  esac
}

# Runs a build step with its output in a log, shown only when it fails (the log goes with
# the failed entry's work folder).
uct_run() {
  local log="$1"; shift
  "$@" >>"$log" 2>&1 || { tail -60 "$log" >&2; echo "failed: $*" >&2; return 1; }
}

uct_binutils() {
  local prefix="$1" work="$PWD"
  mkdir build
  tar -xJf /usr/src/binutils/binutils-*.tar.xz
  cd build
  uct_run "$work/log" "$work"/binutils-*/configure --target="$uct_triplet" --prefix="$prefix" \
    --with-sysroot --disable-nls --disable-werror --disable-multilib --disable-gdb \
    --disable-gdbserver --disable-gprofng --disable-sim
  uct_run "$work/log" make -j "$cross_jobs"
  uct_run "$work/log" make install
}

# Unpacks gcc into DIR/gcc with Debian's patch that builds without the manuals its
# tarball leaves out, and the family's own fixes.
uct_gcc_source() {
  tar -xJf /usr/src/gcc-12/gcc-*.tar.xz -C "$1"
  mv "$1"/gcc-*/ "$1/gcc"
  patch -d "$1/gcc" -p2 -s </usr/src/gcc-12/debian/patches/gcc-gfdl-build.diff
  local fix
  for fix in $(uct_patches gcc); do
    patch -d "$1/gcc" -p1 -s <"$fix"
  done
}

# The fix files of a source (gcc or uclibc-ng) for the current family, in order.
uct_patches() {
  local f
  for f in "$uct_dir/$1"/*.patch "$uct_dir/$1/$uct_family"/*.patch; do
    [ -f "$f" ] && echo "$f"
  done
  return 0
}

uct_gcc1() {
  local prefix="$1" binutils="$2" work="$PWD"
  mkdir build
  uct_gcc_source "$work"
  cd build
  PATH="$binutils/bin:$PATH" uct_run "$work/log" ../gcc/configure --target="$uct_triplet" \
    --prefix="$prefix" --with-as="$binutils/bin/$uct_triplet-as" \
    --with-ld="$binutils/bin/$uct_triplet-ld" --with-newlib --without-headers \
    --enable-languages=c --disable-shared --disable-threads --disable-libatomic \
    --disable-libgomp --disable-libquadmath --disable-libssp --disable-libsanitizer \
    --disable-libitm --disable-libvtv --disable-libstdcxx --disable-multilib --disable-nls \
    --disable-bootstrap --disable-decimal-float --disable-lto "${uct_cpu1[@]}"
  PATH="$binutils/bin:$PATH" uct_run "$work/log" make -j "$cross_jobs" all-gcc all-target-libgcc
  PATH="$binutils/bin:$PATH" uct_run "$work/log" make install-gcc install-target-libgcc
}

# The uClibc-ng settings of a target: common.config, then the family's, then the target's.
uct_configs() {
  cat "$uct_dir/uclibc-ng/common.config" "$uct_dir/uclibc-ng/$uct_family.config" \
    "$uct_dir/uclibc-ng/$1.config"
}

# Kernel headers into ROOT/usr/include from the target's linux-libc-dev, with the system-call
# list cut to what the oldest kernel the target runs on has (uct_calls: that kernel's table,
# the header that lists the calls, and what the table's numbers add to the header's), so
# that uClibc-ng, which prefers the newest call it finds, compiles in only those: Linux 2.4
# for the GP2X's old ABI, Linux 2.6.24 (the original Dingux) for MIPS o32.
uct_headers() {
  local root="$1" work="$2"
  (cd "$work" && apt-get "${cross_apt_opts[@]}" download -qq linux-libc-dev >/dev/null)
  dpkg-deb -x "$work"/linux-libc-dev_*.deb "$work/headers"
  cp -a "$work/headers/usr/include/." "$root/usr/include/"
  mv "$root/usr/include/$uct_asm/asm" "$root/usr/include/asm"
  rm -rf "$root/usr/include/$uct_asm"
  local table="$uct_dir/${uct_calls[0]}" calls="$root/usr/include/asm/${uct_calls[1]}"
  local base="${uct_calls[2]}" call='^#define __NR_[a-z0-9_]+[[:space:]]+\(__NR_(SYSCALL_BASE|Linux) *\+ *[0-9]+\)'
  call="$call" awk -v base="$base" '
       NR == FNR { if ($1 ~ /^[0-9]+$/) keep[$1] = 1; next }
       $0 ~ ENVIRON["call"] {
         n = $0; sub(/.*\+ */, "", n); sub(/\).*/, "", n)
         if (!((n + base) in keep)) next
       }
       { print }' "$table" "$calls" >"$work/calls.h"
  mv "$work/calls.h" "$calls"
  if [ "$uct_family" = arm ]; then
    # Aliases of removed calls, and the TLS calls that came with Linux 2.6.12.
    sed -i -e '/#define __NR_sync_file_range2/d' -e '/#define __ARM_NR_[gs]et_tls/d' \
      "$root/usr/include/asm/unistd.h"
  fi
  # Every call left must be one of the table: a changed header layout fails here.
  local n
  for n in $(grep -E "$call" "$calls" | sed 's/.*+ *\([0-9]*\)).*/\1/'); do
    grep -q "^$((n + base)) " "$table" || { echo "kernel headers keep system call $((n + base))" >&2; return 1; }
  done
}

# The sysroot of a target: kernel headers and uClibc-ng, built by the first gcc with the
# target's flags (its float ABI comes from the flags, not from that gcc's default).
uct_libc() {
  local root="$1" target="$2" binutils="$3" gcc1="$4" work="$PWD"
  mkdir -p "$root/usr/include"
  uct_headers "$root" "$work"
  tar -xJf "$cross_root"/third_party/uclibc-ng-*.tar.xz -C "$work"
  local src
  src="$(echo "$work"/uclibc-ng-*/)"
  local fix
  for fix in $(uct_patches uclibc-ng); do
    patch -d "$src" -p1 -s <"$fix"
  done
  uct_configs "$target" >"$src/.config"
  echo "KERNEL_HEADERS=\"$root/usr/include\"" >>"$src/.config"
  echo "CROSS_COMPILER_PREFIX=\"$uct_triplet-\"" >>"$src/.config"
  echo "UCLIBC_EXTRA_CFLAGS=\"$uct_cflags\"" >>"$src/.config"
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
  done < <(uct_configs "$target")
  PATH="$gcc1/bin:$binutils/bin:$PATH" uct_run "$work/log" make "${opts[@]}" -j "$cross_jobs" all
  PATH="$gcc1/bin:$binutils/bin:$PATH" uct_run "$work/log" make "${opts[@]}" PREFIX="$root" install
}

# The finished toolchain: binutils copied in, the sysroot copied to sysroot/, and gcc
# with C and C++ whose default CPU and float ABI are the target's.
uct_gcc2() {
  local prefix="$1" target="$2" binutils="$3" libc="$4" work="$PWD"
  mkdir build
  cp -a "$binutils/." "$prefix/"
  cp -a "$libc" "$prefix/sysroot"
  uct_gcc_source "$work"
  cd build
  PATH="$prefix/bin:$PATH" uct_run "$work/log" ../gcc/configure --target="$uct_triplet" \
    --prefix="$prefix" --with-sysroot="$prefix/sysroot" \
    --with-as="$prefix/bin/$uct_triplet-as" --with-ld="$prefix/bin/$uct_triplet-ld" \
    --enable-languages=c,c++ --disable-shared --enable-static --enable-threads=posix \
    "${uct_threads[@]}" --enable-__cxa_atexit --enable-clocale=generic --disable-bootstrap \
    --disable-multilib --disable-nls --disable-lto --disable-libstdcxx-pch \
    --disable-libsanitizer --disable-libgomp --disable-libquadmath --disable-libssp \
    --disable-libitm --disable-libvtv --disable-decimal-float "${uct_cpu[@]}"
  PATH="$prefix/bin:$PATH" uct_run "$work/log" make -j "$cross_jobs" all-gcc all-target-libgcc all-target
  PATH="$prefix/bin:$PATH" uct_run "$work/log" make install-gcc install-target-libgcc \
    install-target-libstdc++-v3 install-target-libatomic
}

# Builds (or finds) the toolchain of a target and sets uct_prefix to it, with its bin
# directory first on PATH. Needs cross_private_apt of the target's Debian architecture
# (uct_debarch) for the kernel headers.
uclibc_toolchain() {
  local target="$1" binutils gcc1 libc k1 k2 k3 k4
  uct_target "$target"
  k1="$( { declare -f uct_run uct_binutils; echo "$uct_triplet";
    dpkg-query -W -f='${Version}\n' binutils-source; } | cross_key)"
  cross_entry "uclibc-binutils-$uct_family" "$k1" uct_binutils
  binutils="$cross_entry_dir"
  k2="$( { echo "$k1"; declare -f uct_gcc_source uct_patches uct_gcc1; echo "${uct_cpu1[*]}";
    cat $(uct_patches gcc) /dev/null; dpkg-query -W -f='${Version}\n' gcc-12-source; } | cross_key)"
  cross_entry "uclibc-gcc1-$uct_family" "$k2" uct_gcc1 "$binutils"
  gcc1="$cross_entry_dir"
  k3="$( { echo "$k2"; declare -f uct_configs uct_headers uct_libc; echo "$uct_cflags";
    uct_configs "$target"; cat $(uct_patches uclibc-ng) /dev/null;
    echo "${uct_calls[*]}"; cat "$uct_dir/${uct_calls[0]}";
    sha256sum "$cross_root"/third_party/uclibc-ng-*.tar.xz | cut -c1-64;
    cross_versions linux-libc-dev; } | cross_key)"
  cross_entry "uclibc-libc-$target" "$k3" uct_libc "$target" "$binutils" "$gcc1"
  libc="$cross_entry_dir"
  k4="$( { echo "$k3"; echo "${uct_cpu[*]} ${uct_threads[*]}"; declare -f uct_gcc2; } | cross_key)"
  cross_entry "uclibc-gcc-$target" "$k4" uct_gcc2 "$target" "$binutils" "$libc"
  uct_prefix="$cross_entry_dir"
  PATH="$uct_prefix/bin:$PATH"
}
