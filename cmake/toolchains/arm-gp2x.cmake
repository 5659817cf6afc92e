# orbalune-gp2x: the GP2X's ARM920T (ARMv4T, no FPU) with the old ARM ABI, Linux 2.4 and
# later, uClibc-ng with LinuxThreads (see uclibc.cmake). Configure with -DORBALUNE_GP2X=ON.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(ORBALUNE_UCLIBC_TRIPLET arm-linux-uclibcgnueabi)
set(ORBALUNE_UCLIBC_FLAGS "-mcpu=arm920t -marm -mabi=apcs-gnu -mfloat-abi=soft")
# qemu-user runs old-ABI programs on an ARMv4T but refuses LinuxThreads' threads: it only
# lists the tests. The suite runs inside a whole emulated machine
# (scripts/cross/arm-system.sh), where the tests start the program directly.
set(ORBALUNE_UCLIBC_EMULATOR qemu-arm -cpu ti925t)
set(ORBALUNE_PROGRAM_EMULATOR "")
# clock_gettime and C++ atomics, which Linux 2.4 and the ARMv4T lack, from the library
# root (scripts/cross/arm/linux-2.4.c).
set(CMAKE_C_STANDARD_LIBRARIES_INIT "-llinux24")
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-llinux24")
include(${CMAKE_CURRENT_LIST_DIR}/uclibc.cmake)
# LinuxThreads' own fork, which sets the thread library up anew in the child (its pid, the
# thread manager, the malloc locks). Nothing else pulls it into the static link, which then
# takes the C library's plain fork: a child that starts a thread waits forever for a manager
# that answers the parent.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--undefined=pthread_atfork")
