# Cross-builds multiply for IBM Z Linux, which is big-endian (Debian: g++-s390x-linux-gnu):
#   cmake -S . -B build-s390x --toolchain cmake/s390x-linux-gnu.cmake
# Its programs run under qemu-user.
set(triple s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x CACHE STRING "Runs the program here")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
