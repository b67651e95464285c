# Cross-builds multiply for IBM Z Linux, z196 and later, which is big-endian (Debian:
# g++-s390x-linux-gnu):
#   cmake -S . -B build-s390x --toolchain cmake/s390x-linux-gnu.cmake
# Its programs run under qemu-user on a z900, which lacks the z13's vector facility, so that none of
# it slips in; qemu's models of the z990 and later do not start, asking for what it cannot emulate.
# qemu checks no other facility: the zEC12's, above the z196's and older than the z13's, run there.
set(triple s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x;-cpu;z900 CACHE STRING "Runs the program here")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
