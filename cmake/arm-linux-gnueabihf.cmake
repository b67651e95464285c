# Cross-builds multiply for 32-bit Arm Linux, ARMv7 with hard float (Debian:
# g++-arm-linux-gnueabihf), such as a Raspberry Pi 2 or later under a 32-bit system:
#   cmake -S . -B build-armv7 --toolchain cmake/arm-linux-gnueabihf.cmake
# Its programs run under qemu-user on a Raspberry Pi 2's CPU, the Cortex-A7, so that nothing newer
# than ARMv7 slips in.
set(triple arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm;-cpu;cortex-a7 CACHE STRING "Runs the program here")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
