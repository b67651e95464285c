# Cross-builds multiply for 32-bit x86 Linux, i686 and later (Debian: g++-i686-linux-gnu):
#   cmake -S . -B build-i686 --toolchain cmake/i686-linux-gnu.cmake
# Its programs run under qemu-user on a Pentium II, an i686 without SSE, so that nothing newer
# slips in.
# qemu runs MMX on any model, which a Pentium Pro lacks, and cannot refuse it.
set(triple i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386;-cpu;pentium2 CACHE STRING "Runs the program here")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
