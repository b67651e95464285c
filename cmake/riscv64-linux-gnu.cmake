# Cross-builds multiply for 64-bit RISC-V Linux (Debian: g++-riscv64-linux-gnu):
#   cmake -S . -B build-riscv64 --toolchain cmake/riscv64-linux-gnu.cmake
# Its programs run under qemu-user.
set(triple riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64 CACHE STRING "Runs the program here")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
