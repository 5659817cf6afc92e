# orbalune-mips32r2: MIPS32r2 with an FPU, Linux with uClibc-ng (see mipsel-uclibc.cmake).
# The suite runs on an emulated 24Kf.
set(ORBALUNE_MIPS_FLAGS "-march=mips32r2 -mhard-float")
set(ORBALUNE_MIPS_CPU 24Kf)
include(${CMAKE_CURRENT_LIST_DIR}/mipsel-uclibc.cmake)
