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

# One file, the C library included; the group lets the archives resolve each other in any
# order.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> -Wl,--start-group <LINK_LIBRARIES> -Wl,--end-group")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ORBALUNE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${ORBALUNE_SYSROOT}/usr/local/lib/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# Static: the emulator needs no library directory, only the CPU model of the target.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mipsel -cpu ${ORBALUNE_MIPS_CPU})
