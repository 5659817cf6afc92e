# orbalune-mips32r2: MIPS32r2 with an FPU, Linux with uClibc-ng (see uclibc.cmake).
# The suite runs on an emulated 24Kf.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(ORBALUNE_UCLIBC_TRIPLET mipsel-linux-uclibc)
set(ORBALUNE_UCLIBC_FLAGS "-march=mips32r2 -mhard-float")
set(ORBALUNE_UCLIBC_EMULATOR qemu-mipsel -cpu 24Kf)
include(${CMAKE_CURRENT_LIST_DIR}/uclibc.cmake)
