# Cross-builds multiply for 64-bit little-endian PowerPC Linux, POWER8 and later (Debian:
# g++-powerpc64le-linux-gnu):
#   cmake -S . -B build-ppc64le --toolchain cmake/powerpc64le-linux-gnu.cmake
# Its programs run under qemu-user on a POWER8, so that nothing newer slips in.
set(triple powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc64le;-cpu;power8 CACHE STRING "Runs the program here")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
