# Builds multiply for x86-64 Linux against musl, the C library of Alpine and of most small
# container images (Debian: musl-dev):
#   cmake -S . -B build-musl --toolchain cmake/x86_64-linux-musl.cmake
# It stands in for Alpine's own g++, which Debian lacks: Debian has musl's C library but no C++
# library made for it. The program uses the C++ library's templates alone, so Debian's g++ compiles
# it with libstdc++'s headers over musl's C headers, and links musl's start files and C library and
# nothing of libstdc++. libstdc++'s headers ask which glibc they have, which a header of this
# folder's answers: none.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# Not Clang with libc++: libc++ 14's headers call __u32toa from its library, which Debian builds
# for glibc alone.
set(CMAKE_CXX_COMPILER g++)
set(musl_include /usr/include/x86_64-linux-musl)
set(musl_lib /usr/lib/x86_64-linux-musl)
if(NOT EXISTS ${musl_lib}/libc.a)
  message(FATAL_ERROR "musl's C library is missing (Debian: musl-dev)")
endif()

# The compiler's own folders of C++ headers, in its order, then its own C headers (stddef.h and
# the like), then musl's in place of glibc's.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -xc++ -E -v /dev/null
  OUTPUT_QUIET ERROR_VARIABLE searched)
string(REGEX MATCHALL "\n /[^\n]*/c\\+\\+/[^\n]*" cxx_headers "${searched}")
list(TRANSFORM cxx_headers STRIP)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
  OUTPUT_VARIABLE gcc_headers OUTPUT_STRIP_TRAILING_WHITESPACE)
set(flags -nostdinc)
foreach(folder IN LISTS cxx_headers gcc_headers musl_include)
  list(APPEND flags -isystem ${folder})
endforeach()
# With no C++ runtime linked there is nothing to throw with, in the link probes as in the program.
list(APPEND flags -include ${CMAKE_CURRENT_LIST_DIR}/musl/glibc-prereq.h -fno-exceptions)
list(JOIN flags " " CMAKE_CXX_FLAGS_INIT)

# musl's start files come first (-B), and its C library in place of the default libraries, after
# every object; a program linked to the shared C library is started by musl's loader, which
# loader.specs names for the links that are not static.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-nodefaultlibs -B${musl_lib}/ -L${musl_lib} -specs=${CMAKE_CURRENT_LIST_DIR}/musl/loader.specs")
string(CONCAT CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> "
  "<LINK_LIBRARIES> -lc -lgcc")
