# Cross-builds multiply for 64-bit RISC-V Linux, RV64GC and later, Debian's riscv64 (Debian:
# g++-riscv64-linux-gnu):
#   cmake -S . -B build-riscv64 --toolchain cmake/riscv64-linux-gnu.cmake
# Its programs run under qemu-user on a SiFive U54, an RV64GC as in the HiFive Unleashed, so that
# nothing newer slips in: qemu's default CPU has the bit-manipulation extensions.
set(triple riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64;-cpu;sifive-u54 CACHE STRING
  "Runs the program here")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
