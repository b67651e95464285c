# multiply_c_library(TARGET): tells TARGET's sources, as MULTIPLY_C_LIBRARY, what the C library
# says of the character set of a locale that it has loaded. glibc, macOS's and the BSDs' load the
# locale's own set, and say which it is whatever name the locale was loaded by (loads_the_set);
# musl says UTF-8 of every name (says_utf8). On Linux, a C library that is not glibc is taken for
# musl's. The probe compiles a source and links nothing, so that it holds when cross-compiling.
# The link probes compile the program's sources with the same definition.
include(CheckCXXSourceCompiles)

function(multiply_c_library target)
  set(library loads_the_set)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles([[
#include <clocale>
#ifndef __GLIBC__
#error "not glibc"
#endif
]] MULTIPLY_GLIBC)
    if(NOT MULTIPLY_GLIBC)
      set(library says_utf8)
    endif()
  endif()
  target_compile_definitions(${target} PRIVATE MULTIPLY_C_LIBRARY=${library})
  set(multiply_definitions ${multiply_definitions} MULTIPLY_C_LIBRARY=${library} PARENT_SCOPE)
endfunction()
