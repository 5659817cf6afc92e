# Shared by the cross build scripts; sourced, not run.
# Everything downloaded or built for a target is kept outside the clone, under
#   ${ORBALUNE_CROSS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orbalune-cross}/<name>-<key>
# where <key> hashes the shell functions that made it and the package versions it came
# from, so a changed recipe or a Debian update makes a new entry and an old one is reused
# as long as nothing that went into it changed. Every entry is found or made through
# cross_entry (cache.sh), which lets builds at once wait for each other.

cross_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cross_cache="${ORBALUNE_CROSS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orbalune-cross}"
cross_jobs="$(nproc)"
mkdir -p "$cross_cache"

cross_log() { echo "== $*" >&2; }

. "$cross_root/scripts/cross/cache.sh"

cross_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# Installs the named Debian packages (pkg or pkg:arch) that are not installed yet, through
# the set-up's one way into apt.
cross_need_pkgs() {
  . "$cross_root/scripts/apt.sh"
  apt_need "$@"
}

# Adds a dpkg architecture for multiarch installs, once.
cross_need_arch() {
  if ! dpkg --print-foreign-architectures | grep -qx "$1"; then
    cross_log "adding dpkg architecture $1"
    cross_sudo dpkg --add-architecture "$1"
    . "$cross_root/scripts/apt.sh"
    apt_get update -qq
  fi
}

# Prints the machine's own Debian sources as one-line entries ("URI SUITE COMPONENTS",
# with signed-by when given), read from its apt configuration at run time. Only suites of
# this release (bookworm, bookworm-updates, bookworm-security, ...) are taken, which
# leaves out third-party repositories.
cross_debian_sources() {
  local codename
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      awk '$1 == "deb" {
             opts = ""; i = 2
             if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
             signed = ""
             if (match(opts, /signed-by=[^] ]*/)) signed = substr(opts, RSTART + 10, RLENGTH - 10)
             line = $i " " $(i + 1); for (j = i + 2; j <= NF; j++) line = line " " $j
             print signed "|" line
           }' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk 'function flush() {
             if (types ~ /(^| )deb( |$)/ && enabled != "no")
               for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++)
                 print signed "|" uris[u] " " suites[s] " " comps
             types = ""; enabled = ""; signed = ""; comps = ""; nu = 0; ns = 0
           }
           /^[ \t]*#/ { next }
           /^[ \t]*$/ { flush(); next }
           {
             key = tolower($1); sub(/:$/, "", key)
             val = $0; sub(/^[^:]*:[ \t]*/, "", val)
             if (key == "types") types = val
             else if (key == "enabled") enabled = tolower(val)
             else if (key == "signed-by") signed = val
             else if (key == "components") comps = val
             else if (key == "uris") nu = split(val, uris, /[ \t]+/)
             else if (key == "suites") ns = split(val, suites, /[ \t]+/)
           }
           END { flush() }' "$f"
    done
  } | awk -F'|' -v c="$codename" '{ split($2, w, " ") } w[2] == c || index(w[2], c "-") == 1' | sort -u
}

# Writes a sources.list with deb (and deb-src) lines for the machine's Debian mirror.
cross_write_sources() {
  local out="$1" with_src="${2:-}" signed line opt
  : >"$out"
  while IFS='|' read -r signed line; do
    opt=""
    [ -n "$signed" ] && opt="[signed-by=$signed] "
    echo "deb $opt$line" >>"$out"
    [ -n "$with_src" ] && echo "deb-src $opt$line" >>"$out"
  done < <(cross_debian_sources)
  if [ ! -s "$out" ]; then
    echo "no Debian sources found in /etc/apt" >&2
    return 1
  fi
}

# A private apt state for one foreign architecture, with deb and deb-src lines, under the
# cache: it never touches the machine's own apt configuration. Its lists are refreshed
# once a day. Sets cross_apt_opts for apt-get / apt-cache calls.
cross_private_apt() {
  local arch="$1" dir="$cross_cache/apt-$1" lock
  mkdir -p "$dir/lists/partial" "$dir/archives/partial" "$dir/etc/preferences.d"
  # Two builds of the same architecture at once take turns.
  exec {lock}>"$dir.lock"
  flock "$lock"
  cross_write_sources "$dir/etc/sources.list.new" src
  cross_apt_opts=(
    -o "APT::Architecture=$arch" -o "APT::Architectures=$arch"
    -o "Dir::State::Lists=$dir/lists" -o "Dir::State::status=$dir/status"
    -o "Dir::Cache=$dir" -o "Dir::Cache::archives=$dir/archives"
    -o "Dir::Etc::SourceList=$dir/etc/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
    -o "Dir::Etc::Preferences=$dir/etc/preferences" -o "Dir::Etc::PreferencesParts=$dir/etc/preferences.d"
    -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1"
  )
  touch "$dir/status"
  if ! cmp -s "$dir/etc/sources.list.new" "$dir/etc/sources.list" ||
    [ -z "$(find "$dir/lists" -maxdepth 1 -name '*Packages*' -mmin -1440 -print -quit)" ]; then
    mv "$dir/etc/sources.list.new" "$dir/etc/sources.list"
    cross_log "refreshing package lists for $arch"
    apt-get "${cross_apt_opts[@]}" update -qq >/dev/null
    touch "$dir/lists"/*Packages* 2>/dev/null || true
  else
    rm -f "$dir/etc/sources.list.new"
  fi
  exec {lock}>&-
}

# Prints "name version" for binary packages of the private architecture (after
# cross_private_apt), for cache keys.
cross_versions() {
  local p
  for p in "$@"; do
    echo "$p $(apt-cache "${cross_apt_opts[@]}" policy "$p" | awk '/Candidate:/ { print $2 }')"
  done
}

# Prints "name version" for source packages (after cross_private_apt).
cross_src_versions() {
  local p
  for p in "$@"; do
    echo "$p $(apt-cache "${cross_apt_opts[@]}" showsrc "$p" | awk '/^Version:/ { print $2; exit }')"
  done
}

# A short hash of its standard input.
cross_key() { sha256sum | cut -c1-16; }

# Configures and builds one target: cross_build TARGET TOOLCHAIN [cmake options...]. The
# build directory is build-cross-TARGET in the clone (build-gp2x is the native handheld
# variant of scripts/test.sh).
cross_build() {
  local target="$1" toolchain="$2"; shift 2
  local dir="$cross_root/build-cross-$target"
  # A build directory made against another sysroot or with other options keeps stale
  # paths in its cache: start it afresh.
  if [ -d "$dir" ] && [ "$(cat "$dir/.cross-args" 2>/dev/null)" != "$toolchain $*" ]; then
    rm -rf "$dir"
  fi
  mkdir -p "$dir"
  echo "$toolchain $*" >"$dir/.cross-args"
  cross_log "configuring $dir"
  cmake -S "$cross_root" -B "$dir" -DORBALUNE_WERROR=ON -DORBALUNE_BENCH=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$cross_root/cmake/toolchains/$toolchain" "$@" >/dev/null
  cross_log "building $dir"
  cmake --build "$dir" -j "$cross_jobs"
}

# Builds one target as cross_build does and runs its suite under its emulator.
cross_build_and_test() {
  cross_build "$@"
  local dir="$cross_root/build-cross-$1"
  cross_log "testing $dir"
  (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$cross_jobs")
}

# Builds one autoconf package into ROOT's /usr/local as a static library only, with the
# compiler cross_cc, the flags cross_cflags and the host triplet cross_host; headers,
# libraries and pkg-config files already in ROOT's /usr/local are found.
cross_autoconf() {
  local root="$1" dir="$2"; shift 2
  (
    cd "$dir"
    export CC="$cross_cc --sysroot=$root" CFLAGS="$cross_cflags"
    export CPPFLAGS="-I$root/usr/local/include" LDFLAGS="-L$root/usr/local/lib"
    export PKG_CONFIG_SYSROOT_DIR="$root" PKG_CONFIG_LIBDIR="$root/usr/local/lib/pkgconfig"
    ./configure -q --host="$cross_host" --prefix=/usr/local --enable-static --disable-shared "$@" \
      >configure.out 2>&1 || { tail -30 configure.out; exit 1; }
  )
}

# Builds one CMake package from SOURCE into ROOT's /usr/local as a static library only,
# with cross_cc, cross_cxx, cross_cflags and the processor name cross_processor.
cross_cmake() {
  local root="$1" src="$2"; shift 2
  local build="$src/cross-build"
  cmake -S "$src" -B "$build" -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$cross_processor" \
    -DCMAKE_C_COMPILER="$cross_cc" -DCMAKE_CXX_COMPILER="$cross_cxx" -DCMAKE_SYSROOT="$root" \
    -DCMAKE_C_FLAGS="$cross_cflags" -DCMAKE_CXX_FLAGS="$cross_cflags" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr/local -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$src/configure.out" 2>&1 || { tail -30 "$src/configure.out"; return 1; }
  cross_make "$build" -j "$cross_jobs"
  cross_make "$build" install DESTDIR="$root"
}

# Runs make in a directory, showing its log only when it fails.
cross_make() {
  local dir="$1"; shift
  make -C "$dir" "$@" >"$dir/make.out" 2>&1 || { tail -40 "$dir/make.out"; return 1; }
}

# configure options of SDL 1.2 and SDL_mixer for a static build for a small device:
# framebuffer and dummy video, OSS and dummy audio, the joystick; WAV and Ogg Vorbis music;
# no X11, PulseAudio, MOD, MIDI, FLAC or MP3 (ALSA is the target's choice, see
# uclibc-build.sh). cross_sdl_drivers are what SDL_config.h must then define.
cross_sdl_options=(
  --disable-video-x11 --disable-video-directfb --disable-video-opengl --disable-video-svga
  --disable-video-ggi --disable-video-aalib --disable-video-caca --disable-video-qtopia
  --disable-video-picogui --disable-video-xbios --disable-video-gem --disable-video-ps2gs
  --disable-video-ps3 --disable-pulseaudio --disable-esd --disable-arts
  --disable-nas --disable-diskaudio --disable-input-tslib --disable-loadso --disable-rpath
  --enable-video-fbcon --enable-video-dummy --enable-oss --enable-dummyaudio)
cross_sdl_drivers=(SDL_VIDEO_DRIVER_FBCON SDL_VIDEO_DRIVER_DUMMY SDL_AUDIO_DRIVER_OSS SDL_AUDIO_DRIVER_DUMMY
  SDL_JOYSTICK_LINUX)
cross_mixer_options=(
  --disable-music-cmd --disable-music-mod --disable-music-mod-modplug --disable-music-midi
  --disable-music-fluidsynth-midi --disable-music-flac --disable-music-mp3
  --disable-music-mp3-mad-gpl --disable-smpegtest --enable-music-wave --enable-music-ogg
  --disable-music-ogg-shared)
