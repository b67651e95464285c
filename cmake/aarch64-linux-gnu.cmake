# Cross-builds multiply for 64-bit Arm Linux (Debian: g++-aarch64-linux-gnu):
#   cmake -S . -B build-aarch64 --toolchain cmake/aarch64-linux-gnu.cmake
# Its programs run under qemu-user on a Cortex-A53, an ARMv8.0 as in a Raspberry Pi 3, so that
# nothing newer slips in.
# qemu's Cortex-A53 has the cryptographic extension, which a Pi 3 lacks, and cannot take it away.
set(triple aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-cpu;cortex-a53 CACHE STRING "Runs the program here")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
