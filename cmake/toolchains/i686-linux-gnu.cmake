# orbalune-pc: i386 Linux, cross-built with Debian's i686-linux-gnu toolchain against the
# i386 libraries installed through multiarch (scripts/cross/build-pc.sh sets that up).
#   ORBALUNE_PKG_CONFIG_PATH  extra pkg-config directories searched first (the script puts
#                             an SDL_mixer.pc there: Debian 12 has no libsdl-mixer1.2-dev:i386)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

# x87 keeps intermediate results in 80 bits, so float and double sums would round
# differently from every other target; SSE rounds each operation to its type.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORBALUNE_PKG_CONFIG_PATH)
set(ENV{PKG_CONFIG_LIBDIR} "${ORBALUNE_PKG_CONFIG_PATH}:/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# The i386 loader and libraries live in the machine's own multiarch directories.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /)
