# What every cross-build for Linux shares; each target's toolchain file sets `triple` and
# CMAKE_SYSTEM_PROCESSOR and includes this one. The compiler is Debian's <triple>-g++, and qemu-user
# runs its programs on the build machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${triple}-g++)

# Libraries and headers come from the cross tree only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
