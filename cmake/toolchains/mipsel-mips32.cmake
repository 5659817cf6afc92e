# orbalune-mips: MIPS32 without an FPU, Linux with uClibc-ng (see uclibc.cmake).
# Every float operation is done in software, in the program and in every library linked in;
# the suite runs on an emulated 4Kc, which has no FPU, so a stray FPU instruction stops it.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(ORBALUNE_UCLIBC_TRIPLET mipsel-linux-uclibc)
set(ORBALUNE_UCLIBC_FLAGS "-march=mips32 -msoft-float")
set(ORBALUNE_UCLIBC_EMULATOR qemu-mipsel -cpu 4Kc)
include(${CMAKE_CURRENT_LIST_DIR}/uclibc.cmake)
