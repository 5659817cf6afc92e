# What the uClibc-ng targets share: Linux with uClibc-ng, one statically linked program,
# cross-built with the toolchain and library root that scripts/cross/build-mips.sh,
# build-mips32r2.sh and build-gp2x.sh make (included by mipsel-mips32.cmake,
# mipsel-mips32r2.cmake and arm-gp2x.cmake, which set ORBALUNE_UCLIBC_TRIPLET,
# ORBALUNE_UCLIBC_FLAGS and ORBALUNE_UCLIBC_EMULATOR first).
#   ORBALUNE_UCLIBC_TOOLCHAIN  the toolchain's directory (bin/<triplet>-g++)
#   ORBALUNE_SYSROOT           the library root: uClibc-ng, and the static SDL libraries with
#                              everything beneath them under /usr/local
if(NOT ORBALUNE_UCLIBC_TOOLCHAIN OR NOT ORBALUNE_SYSROOT)
  message(FATAL_ERROR "Set ORBALUNE_UCLIBC_TOOLCHAIN and ORBALUNE_SYSROOT (scripts/cross/build-*.sh make both)")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORBALUNE_UCLIBC_TOOLCHAIN ORBALUNE_SYSROOT)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER "${ORBALUNE_UCLIBC_TOOLCHAIN}/bin/${ORBALUNE_UCLIBC_TRIPLET}-gcc")
set(CMAKE_CXX_COMPILER "${ORBALUNE_UCLIBC_TOOLCHAIN}/bin/${ORBALUNE_UCLIBC_TRIPLET}-g++")
set(CMAKE_SYSROOT "${ORBALUNE_SYSROOT}")

set(CMAKE_C_FLAGS_INIT "${ORBALUNE_UCLIBC_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${ORBALUNE_UCLIBC_FLAGS}")

include(${CMAKE_CURRENT_LIST_DIR}/static-sysroot.cmake)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ORBALUNE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${ORBALUNE_SYSROOT}/usr/local/lib/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# Static: the emulator needs no library directory, only the CPU model of the target.
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORBALUNE_UCLIBC_EMULATOR})
