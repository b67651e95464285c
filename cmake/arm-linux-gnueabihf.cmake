# Cross-builds multiply for 32-bit Arm Linux, ARMv7 with hard float (Debian:
# g++-arm-linux-gnueabihf), such as a Raspberry Pi 2 or later under a 32-bit system:
#   cmake -S . -B build-armv7 --toolchain cmake/arm-linux-gnueabihf.cmake
set(triple arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
