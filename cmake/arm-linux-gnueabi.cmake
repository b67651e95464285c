# Cross-builds multiply for 32-bit Arm Linux, ARMv5TE and later with soft float, Debian's armel
# (Debian: g++-arm-linux-gnueabi), such as a Raspberry Pi 1 or Zero, which are ARMv6:
#   cmake -S . -B build-armv5te --toolchain cmake/arm-linux-gnueabi.cmake
# Its programs run under qemu-user on an ARM946E-S, an ARMv5TE without VFP, as a Marvell Kirkwood
# board is, so that neither VFP nor anything of ARMv6 slips in: qemu's ARM926EJ-S has VFP, and the
# Pi's ARM1176 is an ARMv6.
set(triple arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv5te)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm;-cpu;arm946 CACHE STRING "Runs the program here")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
