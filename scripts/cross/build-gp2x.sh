#!/usr/bin/env bash
# orbalune-gp2x: builds the handheld game (joystick buttons, highscore file in the working
# directory) and its suite as statically linked ARM programs into build-cross-gp2x/ and runs
# the suite under qemu-arm.
#
# sdl12-compat, Debian's SDL 1.2, has no static library, and Debian's static SDL_mixer
# pulls in libraries with no static build. So a sysroot of Debian's static armel libraries
# is unpacked with mmdebstrap, and into its /usr/local go:
#   - SDL 1.2 and SDL_mixer, built from Debian's source packages (libsdl1.2,
#     sdl-mixer1.2) for what the handheld has: framebuffer and dummy video, OSS and dummy
#     audio; Ogg Vorbis and WAV music; no X11, ALSA, PulseAudio, MOD, MIDI, FLAC or MP3;
#   - SDL_image and SDL_ttf as Debian builds them: the static archives of their armel
#     -dev packages (PNG, JPEG, BMP, TIFF, WebP; FreeType), since the machine's mirror
#     does not serve their source packages;
# with pkg-config files that list every static library beneath each of them.
set -euo pipefail
. "$(dirname "$0")/common.sh"

cross_need_pkgs build-essential cmake pkg-config g++-arm-linux-gnueabi qemu-user mmdebstrap \
  dpkg-dev file

triplet=arm-linux-gnueabi
packages=(libc6-dev libstdc++-12-dev libgtest-dev libpng-dev libjpeg-dev zlib1g-dev libogg-dev
  libvorbis-dev libfreetype-dev libtiff-dev libwebp-dev)
sources=(libsdl1.2 sdl-mixer1.2)
prebuilt=(libsdl-image1.2-dev libsdl-ttf2.0-dev)

# Builds one autoconf package into the sysroot's /usr/local as a static library only.
gp2x_autoconf() {
  local root="$1" dir="$2"; shift 2
  (
    cd "$dir"
    export CC="$triplet-gcc --sysroot=$root" CFLAGS="-O2 -mcpu=arm920t"
    export PKG_CONFIG_SYSROOT_DIR="$root"
    export PKG_CONFIG_LIBDIR="$root/usr/lib/$triplet/pkgconfig:$root/usr/share/pkgconfig"
    ./configure -q --host="$triplet" --prefix=/usr/local --enable-static --disable-shared "$@" \
      >configure.out 2>&1 || { tail -30 configure.out; exit 1; }
  )
}

gp2x_make_root() {
  local root="$1" work="$1.work"
  rm -rf "$work"
  mkdir -p "$work"
  cross_make_sysroot armel "$root.tmp-sysroot" "${packages[@]}"
  mv "$root.tmp-sysroot" "$work/root"
  local r="$work/root" p
  # Static only: without the shared libraries' link names every -lNAME finds libNAME.a.
  find "$r/usr/lib/$triplet" -maxdepth 1 -name '*.so' -delete
  (
    cd "$work"
    apt-get "${cross_apt_opts[@]}" source -qq --download-only "${sources[@]}" >/dev/null
    apt-get "${cross_apt_opts[@]}" download -qq "${prebuilt[@]}" >/dev/null
    for p in "${sources[@]}"; do
      dpkg-source -x --no-check "$p"_*.dsc "src-$p" >/dev/null
    done
  )

  cross_log "building static SDL 1.2"
  gp2x_autoconf "$r" "$work/src-libsdl1.2" "${cross_sdl_options[@]}"
  local want
  for want in "${cross_sdl_drivers[@]}"; do
    grep -q "^#define $want 1" "$work/src-libsdl1.2/include/SDL_config.h" || { echo "SDL: no $want" >&2; return 1; }
  done
  cross_make "$work/src-libsdl1.2" -j "$cross_jobs"
  cross_make "$work/src-libsdl1.2" install DESTDIR="$r"

  cross_log "building static SDL_mixer"
  # Its configure looks for SDL through sdl-config.
  sed -i "s|^prefix=.*|prefix=$r/usr/local|" "$r/usr/local/bin/sdl-config"
  gp2x_autoconf "$r" "$work/src-sdl-mixer1.2" --with-sdl-prefix="$r/usr/local" --disable-sdltest \
    "${cross_mixer_options[@]}" LIBS="-lvorbis -logg -lm"
  # The sysroot has archives only, so the library checks need what lies beneath; a failed
  # check would quietly leave a format out.
  grep -q -- '-DOGG_MUSIC' "$work/src-sdl-mixer1.2/Makefile" || { echo "SDL_mixer: no Ogg Vorbis" >&2; return 1; }
  grep -q -- '-DWAV_MUSIC' "$work/src-sdl-mixer1.2/Makefile" || { echo "SDL_mixer: no WAV music" >&2; return 1; }
  cross_make "$work/src-sdl-mixer1.2" build
  cross_make "$work/src-sdl-mixer1.2" -j "$cross_jobs" build/libSDL_mixer.la
  cross_make "$work/src-sdl-mixer1.2" install-hdrs install-lib DESTDIR="$r"
  sed -i "s|^prefix=.*|prefix=/usr/local|" "$r/usr/local/bin/sdl-config"

  cross_log "adding Debian's static SDL_image and SDL_ttf"
  for p in "${prebuilt[@]}"; do
    dpkg-deb -x "$work/$p"_*.deb "$work/deb-$p"
    cp "$work/deb-$p/usr/lib/$triplet"/*.a "$r/usr/local/lib/"
    cp "$work/deb-$p/usr/include/SDL"/*.h "$r/usr/local/include/SDL/"
  done

  # pkg-config files that name every library beneath each one, in link order.
  static_libs() {
    PKG_CONFIG_SYSROOT_DIR="" PKG_CONFIG_LIBDIR="$r/usr/lib/$triplet/pkgconfig:$r/usr/share/pkgconfig" \
      pkg-config --static --libs "$@"
  }
  local pc="$r/usr/local/lib/pkgconfig"
  rm -f "$pc"/*.pc
  write_pc() {
    local name="$1" requires="$2" libs="$3"
    cat >"$pc/$name.pc" <<PC
prefix=/usr/local
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: static $name for the handheld build
Version: 1.2
Requires: $requires
Libs: -L\${libdir} $libs
Cflags: -I\${includedir}/SDL -D_GNU_SOURCE=1 -D_REENTRANT
PC
  }
  write_pc sdl "" "-lSDL -lpthread -lm"
  write_pc SDL_mixer sdl "-lSDL_mixer $(static_libs vorbisfile)"
  write_pc SDL_image sdl "-lSDL_image $(static_libs libpng libjpeg libtiff-4 libwebp)"
  write_pc SDL_ttf sdl "-lSDL_ttf $(static_libs freetype2)"

  mv "$r" "$root"
  rm -rf "$work"
}

cross_private_apt armel
key="$( {
  declare -f cross_make_sysroot gp2x_autoconf cross_make gp2x_make_root
  declare -p cross_sdl_options cross_sdl_drivers cross_mixer_options
  echo "${packages[*]} | ${sources[*]} | ${prebuilt[*]}"
  cross_versions "${packages[@]}" "${prebuilt[@]}" libc6
  cross_src_versions "${sources[@]}"
} | cross_key)"
root="$cross_cache/gp2x-root-$key"
[ -d "$root" ] || { gp2x_make_root "$root"; cross_prune "$root"; }

cross_build_and_test gp2x gp2x-armel-static.cmake -DORBALUNE_SYSROOT="$root" -DORBALUNE_GP2X=ON "$@"
for program in orbalune orbalune_tests; do
  if ! file "$cross_root/build-cross-gp2x/$program" | grep -q "statically linked"; then
    echo "build-cross-gp2x/$program is not statically linked" >&2
    exit 1
  fi
done
file "$cross_root/build-cross-gp2x/orbalune"
