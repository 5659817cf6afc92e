# orbalune-gp2x: ARM (armel, EABI soft-float), one statically linked program, cross-built
# with Debian's arm-linux-gnueabi toolchain against a sysroot holding Debian's static
# armel libraries and, under /usr/local, static SDL 1.2, SDL_image, SDL_mixer and SDL_ttf
# (scripts/cross/build-gp2x.sh makes both). Configure with -DORBALUNE_GP2X=ON.
#   ORBALUNE_SYSROOT  that sysroot
if(NOT ORBALUNE_SYSROOT)
  message(FATAL_ERROR "Set ORBALUNE_SYSROOT to the armel sysroot with the static SDL libraries")
endif()
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)
set(CMAKE_SYSROOT "${ORBALUNE_SYSROOT}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORBALUNE_SYSROOT)

# The handheld's CPU is an ARM920T (ARMv4T). Our code and SDL are built for it, but
# Debian's armel C library and the libraries beneath SDL assume ARMv5TE, so the program
# runs on ARMv5TE and later (the suite runs on an emulated ARM926); the handheld itself
# needs these libraries from an ARMv4T toolchain.
set(CMAKE_C_FLAGS_INIT "-mcpu=arm920t")
set(CMAKE_CXX_FLAGS_INIT "-mcpu=arm920t")

# One file: every library, the C library included, is linked in. The .pc files of the
# static SDL libraries list everything beneath them and the sysroot holds archives only.
include(${CMAKE_CURRENT_LIST_DIR}/static-sysroot.cmake)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ORBALUNE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${ORBALUNE_SYSROOT}/usr/local/lib/pkgconfig:${ORBALUNE_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig:${ORBALUNE_SYSROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# Static: the emulator needs no library directory. The oldest CPU the libraries run on.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu arm926)
