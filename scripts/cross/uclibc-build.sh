# What the uClibc-ng targets (orbalune-mips, orbalune-mips32r2, orbalune-gp2x) share;
# sourced by their build scripts, not run. uclibc_build TARGET [cmake options...] builds
# the target's uClibc-ng toolchain (uclibc-toolchain.sh), a library root, then the game and
# its suite as statically linked programs into build-cross-TARGET/.
#
# The library root (cache entry TARGET-root-KEY, see cache.sh) is the toolchain's uClibc
# sysroot with, under /usr/local, every library built from source with that toolchain as a
# static archive:
#   - zlib, libpng, SDL_image, SDL_ttf and Tremor from third_party/ (Debian's source archive
#     does not serve them whole here); SDL_image loads BMP, PNG and JPEG;
#   - SDL 1.2 (framebuffer and dummy video, OSS and dummy audio, joystick), SDL_mixer (WAV
#     and Ogg Vorbis), FreeType, libjpeg-turbo, libogg and libvorbis from Debian's source
#     packages; on the MIPS targets also alsa-lib, and SDL's ALSA driver beside OSS;
#   - SDL with the fixes in sdl/*.patch (every target) and sdl/FAMILY/*.patch: its
#     framebuffer driver starts without a mouse or a console, and on the GP2X the pad
#     read from /dev/GPIO is joystick 0;
#   - googletest from Debian's /usr/src/googletest;
# with pkg-config files that list every static library beneath each of them.
#
# Ogg Vorbis is decoded by libvorbis, in floating point, where the CPU has an FPU
# (mips32r2), and by Tremor, in integers, where it has none (mips, gp2x): there libvorbis's
# software floating point would cost more than the whole CPU.

. "$(dirname "${BASH_SOURCE[0]}")/uclibc-toolchain.sh"

uclibc_sources=(libsdl1.2 sdl-mixer1.2 freetype libjpeg-turbo libogg libvorbis)
uclibc_tarballs=(zlib-1.3.1 libpng-1.6.39 SDL_image-1.2.12 SDL_ttf-2.0.11)
uclibc_tremor=libvorbisidec-1.2.1+git20180316

# Whether the current target decodes Vorbis with Tremor (no FPU).
uclibc_uses_tremor() {
  [ "$uct_target_name" = mips ] || [ "$uct_target_name" = gp2x ]
}

# Whether SDL plays through ALSA as well as OSS: the MIPS handhelds' later kernels have
# ALSA without OSS emulation. Linux 2.4 (the GP2X) has no ALSA.
uclibc_uses_alsa() {
  [ "$uct_family" = mipsel ]
}

# The Debian source packages of the current target's libraries.
uclibc_target_sources() {
  local alsa=()
  if uclibc_uses_alsa; then alsa=(alsa-lib); fi
  echo "${uclibc_sources[@]}" "${alsa[@]}"
}

# Tremor has no configure script in its tarball: its library is its C files. On ARM its
# multiplies are inline assembly (ARMv4 long multiplies).
uclibc_tremor_build() {
  local r="$1" src="$2" f objs=()
  local flags=(-O2 -fsigned-char $cross_cflags -I"$src" -I"$r/usr/local/include")
  [ "$uct_family" != arm ] || flags+=(-D_ARM_ASSEM_)
  for f in mdct block window synthesis info floor1 floor0 vorbisfile res012 mapping0 \
    registry codebook sharedbook; do
    $cross_cc --sysroot="$r" "${flags[@]}" -c "$src/$f.c" -o "$src/$f.o" 2>>"$src/make.out" ||
      { tail -30 "$src/make.out"; return 1; }
    objs+=("$src/$f.o")
  done
  "$uct_triplet-ar" rcs "$r/usr/local/lib/libvorbisidec.a" "${objs[@]}"
  mkdir -p "$r/usr/local/include/tremor"
  cp "$src"/{ivorbiscodec.h,ivorbisfile.h,config_types.h} "$r/usr/local/include/tremor/"
}

# Stops when a configure step left out a driver or format: CHECK_FILE PATTERN WHAT.
uclibc_want() {
  grep -q -- "$2" "$1" || { echo "$3 is missing ($2 not in $1)" >&2; return 1; }
}

# Makes the library root in ROOT (a cache entry), building in the current folder.
uclibc_make_root() {
  local r="$1" work="$PWD" p sources
  cp -a "$uct_prefix/sysroot/." "$r/"
  read -r -a sources <<<"$(uclibc_target_sources)"
  (
    cd "$work"
    apt-get "${cross_apt_opts[@]}" source -qq --download-only "${sources[@]}" >/dev/null
    for p in "${sources[@]}"; do
      dpkg-source -x --no-check "$p"_*.dsc "src-$p" >/dev/null
    done
    for p in $(uct_patches sdl); do
      patch -d src-libsdl1.2 -p1 -s <"$p"
    done
    for p in "${uclibc_tarballs[@]}"; do
      tar -xJf "$cross_root/third_party/$p.tar.xz"
      mv "$p" "src-${p%-*}"
    done
    tar -xzf "$cross_root/third_party/$uclibc_tremor.tar.gz"
    mv "$uclibc_tremor" src-tremor
  )
  # Installs into the root; libtool's .la files would send later links to the build
  # machine's /usr/local, and the archives need none.
  uclibc_install() {
    cross_make "$1" "${@:2}" DESTDIR="$r"
    rm -f "$r"/usr/local/lib/*.la
  }
  cross_host="$uct_triplet" cross_cc="$uct_triplet-gcc" cross_cxx="$uct_triplet-g++"
  cross_cflags="-O2 $uct_cflags" cross_processor="${uct_triplet%%-*}"

  uclibc_static_libs() {
    PKG_CONFIG_SYSROOT_DIR="" PKG_CONFIG_LIBDIR="$r/usr/local/lib/pkgconfig" pkg-config --static --libs "$@"
  }

  if [ "$uct_family" = arm ]; then
    # What Linux 2.4 and the ARMv4T lack (arm/linux-2.4.c); every gp2x program links it.
    cross_log "building liblinux24"
    $cross_cc --sysroot="$r" $cross_cflags -Wall -Wextra -Werror -c "$cross_root/scripts/cross/arm/linux-2.4.c" \
      -o "$work/linux-2.4.o"
    mkdir -p "$r/usr/local/lib"
    "$uct_triplet-ar" rcs "$r/usr/local/lib/liblinux24.a" "$work/linux-2.4.o"
  fi

  cross_log "building zlib"
  (
    cd "$work/src-zlib"
    CHOST="$uct_triplet" CC="$cross_cc --sysroot=$r" CFLAGS="$cross_cflags" \
      ./configure --static --prefix=/usr/local >configure.out 2>&1 || { tail -30 configure.out; exit 1; }
  )
  cross_make "$work/src-zlib" -j "$cross_jobs"
  uclibc_install "$work/src-zlib" install

  cross_log "building libpng"
  cross_autoconf "$r" "$work/src-libpng"
  cross_make "$work/src-libpng" -j "$cross_jobs"
  uclibc_install "$work/src-libpng" install

  cross_log "building libjpeg-turbo"
  # Its SIMD code needs MIPS DSP or ARM NEON, which no target's CPU has.
  cross_cmake "$r" "$work/src-libjpeg-turbo" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR=/usr/local/lib

  cross_log "building libogg"
  cross_autoconf "$r" "$work/src-libogg"
  cross_make "$work/src-libogg" -j "$cross_jobs"
  uclibc_install "$work/src-libogg" install
  local vorbis mixer_ogg
  if uclibc_uses_tremor; then
    cross_log "building Tremor"
    uclibc_tremor_build "$r" "$work/src-tremor"
    vorbis="-lvorbisidec $(uclibc_static_libs ogg)"
    mixer_ogg=(--enable-music-ogg-tremor LIBS="-lvorbisidec -logg")
  else
    cross_log "building libvorbis"
    cross_autoconf "$r" "$work/src-libvorbis" --disable-docs --disable-examples --disable-oggtest
    cross_make "$work/src-libvorbis" -j "$cross_jobs"
    uclibc_install "$work/src-libvorbis" install
    vorbis="$(uclibc_static_libs vorbisfile)"
    mixer_ogg=(LIBS="-lvorbis -logg -lm")
  fi

  cross_log "building FreeType"
  # With its own copy of zlib it would define zlib's symbols a second time.
  cross_autoconf "$r" "$work/src-freetype" --enable-freetype-config --with-zlib=yes \
    --with-bzip2=no --with-png=no --with-harfbuzz=no --with-brotli=no
  cross_make "$work/src-freetype" -j "$cross_jobs"
  uclibc_install "$work/src-freetype" install

  local sdl_audio=(--disable-alsa) sdl_drivers=("${cross_sdl_drivers[@]}")
  if uclibc_uses_alsa; then
    cross_log "building alsa-lib"
    # A static program loads no plugins, so they are built in; the configuration stays on
    # the device, in /usr/share/alsa where its system keeps it.
    local alsa_float=()
    [ "$uct_float" != soft ] || alsa_float=(--with-softfloat)
    cross_autoconf "$r" "$work/src-alsa-lib" --with-configdir=/usr/share/alsa --with-libdl=no \
      --disable-python --disable-ucm --disable-topology --disable-rawmidi --disable-hwdep \
      --disable-seq --disable-aload --disable-old-symbols "${alsa_float[@]}"
    cross_make "$work/src-alsa-lib" -j "$cross_jobs"
    uclibc_install "$work/src-alsa-lib" install
    sdl_audio=(--enable-alsa --disable-alsa-shared --with-alsa-prefix="$r/usr/local/lib"
      --with-alsa-inc-prefix="$r/usr/local/include")
    sdl_drivers+=(SDL_AUDIO_DRIVER_ALSA)
  fi

  cross_log "building SDL 1.2"
  cross_autoconf "$r" "$work/src-libsdl1.2" "${cross_sdl_options[@]}" "${sdl_audio[@]}"
  local want
  for want in "${sdl_drivers[@]}"; do
    uclibc_want "$work/src-libsdl1.2/include/SDL_config.h" "^#define $want 1" "SDL: $want"
  done
  cross_make "$work/src-libsdl1.2" -j "$cross_jobs"
  uclibc_install "$work/src-libsdl1.2" install

  # The companions' configure scripts look for SDL through sdl-config and for FreeType
  # through freetype-config; the first names the root while they run.
  sed -i "s|^prefix=.*|prefix=$r/usr/local|" "$r/usr/local/bin/sdl-config"
  local sdl=(--with-sdl-prefix="$r/usr/local" --disable-sdltest)

  cross_log "building SDL_mixer"
  cross_autoconf "$r" "$work/src-sdl-mixer1.2" "${sdl[@]}" "${cross_mixer_options[@]}" \
    "${mixer_ogg[@]}"
  uclibc_want "$work/src-sdl-mixer1.2/Makefile" -DOGG_MUSIC "SDL_mixer: Ogg Vorbis"
  if uclibc_uses_tremor; then
    uclibc_want "$work/src-sdl-mixer1.2/Makefile" -DOGG_USE_TREMOR "SDL_mixer: Tremor"
  fi
  uclibc_want "$work/src-sdl-mixer1.2/Makefile" -DWAV_MUSIC "SDL_mixer: WAV music"
  cross_make "$work/src-sdl-mixer1.2" build
  cross_make "$work/src-sdl-mixer1.2" -j "$cross_jobs" build/libSDL_mixer.la
  uclibc_install "$work/src-sdl-mixer1.2" install-hdrs install-lib

  cross_log "building SDL_image"
  cross_autoconf "$r" "$work/src-SDL_image" "${sdl[@]}" --enable-bmp --enable-png --enable-jpg \
    --disable-png-shared --disable-jpg-shared --disable-tif --disable-webp LIBS="-lz -lm"
  for want in LOAD_BMP LOAD_PNG LOAD_JPG; do
    uclibc_want "$work/src-SDL_image/Makefile" "-D$want=1" "SDL_image: $want"
  done
  cross_make "$work/src-SDL_image" -j "$cross_jobs" libSDL_image.la
  uclibc_install "$work/src-SDL_image" install-libLTLIBRARIES install-libSDL_imageincludeHEADERS

  cross_log "building SDL_ttf"
  FREETYPE_CONFIG="$r/usr/local/bin/freetype-config" \
    cross_autoconf "$r" "$work/src-SDL_ttf" "${sdl[@]}" --without-x
  cross_make "$work/src-SDL_ttf" -j "$cross_jobs" libSDL_ttf.la
  uclibc_install "$work/src-SDL_ttf" install-libLTLIBRARIES install-libSDL_ttfincludeHEADERS
  sed -i "s|^prefix=.*|prefix=/usr/local|" "$r/usr/local/bin/sdl-config"

  cross_log "building googletest"
  cp -a /usr/src/googletest "$work/src-googletest"
  cross_cmake "$r" "$work/src-googletest" -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_LIBDIR=lib

  # pkg-config files that name every library beneath each one, in link order.
  local pc="$r/usr/local/lib/pkgconfig" libs
  uclibc_pc() {
    cat >"$pc/$1.pc.new" <<PC
prefix=/usr/local
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: static $1 for the uClibc builds
Version: 1.2
Requires: $2
Libs: $3
Cflags: -I\${includedir}/SDL -D_GNU_SOURCE=1 -D_REENTRANT
PC
  }
  uclibc_pc sdl "" "$(uclibc_static_libs sdl)"
  uclibc_pc SDL_mixer sdl "-L/usr/local/lib -lSDL_mixer $vorbis"
  uclibc_pc SDL_image sdl "-L/usr/local/lib -lSDL_image $(uclibc_static_libs libpng libjpeg)"
  uclibc_pc SDL_ttf sdl "-L/usr/local/lib -lSDL_ttf $(uclibc_static_libs freetype2)"
  for libs in sdl SDL_mixer SDL_image SDL_ttf; do
    mv "$pc/$libs.pc.new" "$pc/$libs.pc"
  done
}

# Checks a MIPS program: statically linked, and the float ABI the target asks for.
uclibc_check_mips() {
  local file="$1" fp
  if ! file "$file" | grep -q "statically linked"; then
    echo "$file is not statically linked" >&2
    return 1
  fi
  fp="$(readelf -A "$file" | sed -n 's/^ *FP ABI: *//p')"
  case "$uct_float:$fp" in
    soft:"Soft float"* | hard:"Hard float (double precision)"*) ;;
    *) echo "$file: FP ABI is '$fp', not $uct_float float" >&2; return 1 ;;
  esac
  # The emulated CPU stops only FPU instructions that run; this finds any in the file.
  local fpu
  fpu="$("$uct_triplet-objdump" -d "$file" |
    grep -cE '\$f[0-9]|\s(mtc1|mfc1|ctc1|cfc1|lwc1|swc1|ldc1|sdc1|bc1[tf])\s' || true)"
  if [ "$uct_float" = soft ] && [ "$fpu" -ne 0 ]; then
    echo "$file holds $fpu FPU instructions" >&2
    return 1
  fi
}

# Builds the toolchain and library root of a target (cached), then the game and its suite
# into build-cross-TARGET/: uclibc_build TARGET [cmake options...].
uclibc_build() {
  local target="$1"; shift
  cross_need_pkgs build-essential cmake pkg-config qemu-user file dpkg-dev binutils-source \
    gcc-12-source libgmp-dev libmpfr-dev libmpc-dev texinfo bison flex gawk xz-utils patch \
    libgtest-dev util-linux
  uct_target "$target"
  cross_private_apt "$uct_debarch"
  uclibc_toolchain "$target"
  local key root
  key="$( { echo "$uct_prefix"; declare -f cross_autoconf cross_cmake cross_make uclibc_want \
    uclibc_uses_tremor uclibc_uses_alsa uclibc_target_sources uclibc_tremor_build uclibc_make_root;
    declare -p cross_sdl_options cross_sdl_drivers cross_mixer_options;
    echo "${uclibc_sources[*]} | ${uclibc_tarballs[*]} | $uclibc_tremor";
    cat $(uct_patches sdl) /dev/null;
    cross_src_versions $(uclibc_target_sources); dpkg-query -W -f='${Version}\n' libgtest-dev;
    (cd "$cross_root/third_party" && sha256sum "${uclibc_tarballs[@]/%/.tar.xz}" "$uclibc_tremor.tar.gz");
    [ "$uct_family" != arm ] || cat "$cross_root/scripts/cross/arm/linux-2.4.c"; } | cross_key)"
  cross_entry "$target-root" "$key" uclibc_make_root
  root="$cross_entry_dir"
  if uclibc_uses_tremor && [ -e "$root/usr/local/lib/libvorbis.a" ]; then
    echo "$root holds libvorbis, which this target must not link" >&2
    return 1
  fi
  cross_build "$target" "$uct_cmake" -DORBALUNE_SYSROOT="$root" \
    -DORBALUNE_UCLIBC_TOOLCHAIN="$uct_prefix" "$@"
}

# orbalune-mips and orbalune-mips32r2: builds and checks the programs' float ABI; then, each
# stage whatever the others' verdicts, with a result line of its own:
#   - their system calls against Linux 2.6.24's, and the suite under qemu-mipsel on a CPU of
#     the target's kind with every call it makes logged (mips-check.sh);
#   - the real program played in an emulated handheld with a screen, a keyboard and a sound
#     card, once through ALSA and once through OSS only (mips-system.sh).
uclibc_build_and_test_mips() {
  local target="$1" dir cpu=4Kc program
  uclibc_build "$@"
  dir="$cross_root/build-cross-$target"
  [ "$target" != mips32r2 ] || cpu=24Kf
  for program in orbalune orbalune_tests; do
    uclibc_check_mips "$dir/$program"
  done
  file "$dir/orbalune"
  readelf -A "$dir/orbalune" | grep -E 'ISA:|FP ABI:'
  . "$cross_root/scripts/cross/mips-check.sh"
  . "$cross_root/scripts/cross/mips-system.sh"
  local stage status failed=0
  for stage in suite alsa oss; do
    set +e
    case "$stage" in
      suite) (set -e; mips_check_build "$dir") ;;
      *) (set -e; mipssys_device_run "$uct_triplet-gcc" "$cpu" "$dir/orbalune" "$cross_root" "$stage") ;;
    esac
    status=$?
    set -e
    case "$stage" in
      suite) stage="system calls and suite" ;;
      *) stage="device run (${stage^^})" ;;
    esac
    if [ "$status" -eq 0 ]; then
      echo "== orbalune-$target $stage: passed"
    else
      echo "== orbalune-$target $stage: FAILED"
      failed=1
    fi
  done
  [ "$failed" -eq 0 ]
}
