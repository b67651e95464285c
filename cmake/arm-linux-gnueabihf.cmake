# Cross-builds multiply for 32-bit Arm Linux, ARMv7 with hard float (Debian:
# g++-arm-linux-gnueabihf), such as a Raspberry Pi 2 or later under a 32-bit system:
#   cmake -S . -B build-armv7 --toolchain cmake/arm-linux-gnueabihf.cmake
# Its programs run under qemu-user on a Cortex-A9 without NEON, as in an NVIDIA Tegra 2, an ARMv7-A
# with VFPv3-D16, so that neither NEON nor the integer divide slips in.
# qemu's Cortex-A9 has VFPv3's 32 double registers, where a Tegra 2 has 16: d16-d31 run there.
set(triple arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm;-cpu;cortex-a9,neon=off CACHE STRING
  "Runs the program here")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
