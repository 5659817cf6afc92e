# orbalune-mips32r2: MIPS32r2 little-endian Linux, cross-built with Debian's
# mipsel-linux-gnu toolchain against a mipsel sysroot (scripts/cross/build-mips32r2.sh
# makes it with mmdebstrap).
#   ORBALUNE_SYSROOT  the sysroot holding the mipsel libraries and their headers
if(NOT ORBALUNE_SYSROOT)
  message(FATAL_ERROR "Set ORBALUNE_SYSROOT to the mipsel sysroot")
endif()
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CMAKE_C_COMPILER mipsel-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER mipsel-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE mipsel-linux-gnu)
set(CMAKE_SYSROOT "${ORBALUNE_SYSROOT}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORBALUNE_SYSROOT)

set(CMAKE_C_FLAGS_INIT "-march=mips32r2")
set(CMAKE_CXX_FLAGS_INIT "-march=mips32r2")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ORBALUNE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${ORBALUNE_SYSROOT}/usr/lib/mipsel-linux-gnu/pkgconfig:${ORBALUNE_SYSROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mipsel -L "${ORBALUNE_SYSROOT}")
