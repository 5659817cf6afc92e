# What orbalune-mips and orbalune-mips32r2 share: little-endian MIPS Linux with uClibc-ng,
# one statically linked program, cross-built with the toolchain and library root that
# scripts/cross/build-mips.sh and build-mips32r2.sh make (included by mipsel-mips32.cmake
# and mipsel-mips32r2.cmake, which set ORBALUNE_MIPS_FLAGS and ORBALUNE_MIPS_CPU first).
#   ORBALUNE_MIPS_TOOLCHAIN  the toolchain's directory (bin/mipsel-linux-uclibc-g++)
#   ORBALUNE_SYSROOT         the library root: uClibc-ng, and the static SDL libraries with
#                            everything beneath them under /usr/local
if(NOT ORBALUNE_MIPS_TOOLCHAIN OR NOT ORBALUNE_SYSROOT)
  message(FATAL_ERROR "Set ORBALUNE_MIPS_TOOLCHAIN and ORBALUNE_SYSROOT (scripts/cross/build-mips*.sh make both)")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORBALUNE_MIPS_TOOLCHAIN ORBALUNE_SYSROOT)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CMAKE_C_COMPILER "${ORBALUNE_MIPS_TOOLCHAIN}/bin/mipsel-linux-uclibc-gcc")
set(CMAKE_CXX_COMPILER "${ORBALUNE_MIPS_TOOLCHAIN}/bin/mipsel-linux-uclibc-g++")
set(CMAKE_SYSROOT "${ORBALUNE_SYSROOT}")

set(CMAKE_C_FLAGS_INIT "${ORBALUNE_MIPS_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${ORBALUNE_MIPS_FLAGS}")

include(${CMAKE_CURRENT_LIST_DIR}/static-sysroot.cmake)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ORBALUNE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${ORBALUNE_SYSROOT}/usr/local/lib/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# Static: the emulator needs no library directory, only the CPU model of the target.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mipsel -cpu ${ORBALUNE_MIPS_CPU})
