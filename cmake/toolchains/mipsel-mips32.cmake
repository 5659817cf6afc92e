# orbalune-mips: MIPS32 without an FPU, Linux with uClibc-ng (see mipsel-uclibc.cmake).
# Every float operation is done in software, in the program and in every library linked in;
# the suite runs on an emulated 4Kc, which has no FPU, so a stray FPU instruction stops it.
set(ORBALUNE_MIPS_FLAGS "-march=mips32 -msoft-float")
set(ORBALUNE_MIPS_CPU 4Kc)
include(${CMAKE_CURRENT_LIST_DIR}/mipsel-uclibc.cmake)
