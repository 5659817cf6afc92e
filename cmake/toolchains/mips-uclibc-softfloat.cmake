# orbalune-mips: MIPS32 without a floating-point unit, Linux with uClibc.
# scripts/cross/build-mips.sh builds this target with its own toolchain and
# mipsel-mips32.cmake; this file is the second way in, for a soft-float uClibc toolchain
# made elsewhere (for example with Buildroot):
#   ORBALUNE_MIPS_TOOLCHAIN  its directory (holding bin/<triplet>-gcc)
#   ORBALUNE_MIPS_TRIPLET    its prefix, default mipsel-buildroot-linux-uclibc
#   ORBALUNE_SYSROOT         its sysroot with SDL 1.2, SDL_image, SDL_mixer, SDL_ttf
#                            (default: what the compiler reports with -print-sysroot)
#   cmake -S . -B build-mips -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mips-uclibc-softfloat.cmake \
#         -DORBALUNE_MIPS_TOOLCHAIN=/opt/mips-uclibc -DORBALUNE_TESTS=OFF
if(NOT ORBALUNE_MIPS_TOOLCHAIN)
  message(FATAL_ERROR "Set ORBALUNE_MIPS_TOOLCHAIN to the soft-float uClibc MIPS toolchain")
endif()
if(NOT ORBALUNE_MIPS_TRIPLET)
  set(ORBALUNE_MIPS_TRIPLET mipsel-buildroot-linux-uclibc)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
  ORBALUNE_MIPS_TOOLCHAIN ORBALUNE_MIPS_TRIPLET ORBALUNE_SYSROOT)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CMAKE_C_COMPILER "${ORBALUNE_MIPS_TOOLCHAIN}/bin/${ORBALUNE_MIPS_TRIPLET}-gcc")
set(CMAKE_CXX_COMPILER "${ORBALUNE_MIPS_TOOLCHAIN}/bin/${ORBALUNE_MIPS_TRIPLET}-g++")
if(NOT ORBALUNE_SYSROOT)
  execute_process(COMMAND "${CMAKE_C_COMPILER}" -print-sysroot
    OUTPUT_VARIABLE ORBALUNE_SYSROOT OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
set(CMAKE_SYSROOT "${ORBALUNE_SYSROOT}")

# No FPU: every float and double operation is done in software, with IEEE rounding.
set(CMAKE_C_FLAGS_INIT "-march=mips32 -msoft-float")
set(CMAKE_CXX_FLAGS_INIT "-march=mips32 -msoft-float")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ORBALUNE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${ORBALUNE_SYSROOT}/usr/lib/pkgconfig:${ORBALUNE_SYSROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# qemu runs uClibc programs too, with the sysroot's loader.
if(ORBALUNE_MIPS_TRIPLET MATCHES "^mipsel")
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mipsel -L "${ORBALUNE_SYSROOT}")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mips -L "${ORBALUNE_SYSROOT}")
endif()
