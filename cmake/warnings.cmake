# multiply_options: what the program and its tests share, the language, 64-bit file offsets, the
# warnings and, with MULTIPLY_SANITIZE, AddressSanitizer and UBSan, each compiler given only the
# flags it knows.
set(gnu_like $<CXX_COMPILER_ID:GNU,Clang,AppleClang>)
set(msvc $<CXX_COMPILER_ID:MSVC>)

add_library(multiply_options INTERFACE)
target_compile_features(multiply_options INTERFACE cxx_std_20)
# A C library with 32-bit offsets (glibc on 32-bit Arm) moves a file's offset past 2 GiB and then
# fails the seek. Windows' offsets are 64 bits already. The link probes compile with the same
# definitions.
set(multiply_definitions "")
if(NOT WIN32)
  set(multiply_definitions _FILE_OFFSET_BITS=64)
endif()
target_compile_definitions(multiply_options INTERFACE ${multiply_definitions})
target_compile_options(multiply_options INTERFACE
  "$<${gnu_like}:-Wall;-Wextra;-Wpedantic;-Wconversion;-Wsign-conversion;-Wshadow>"
  "$<${msvc}:/W4;/permissive->")
if(MULTIPLY_SANITIZE)
  target_compile_options(multiply_options INTERFACE
    "$<${gnu_like}:-fsanitize=address,undefined;-fno-sanitize-recover=all;-fno-omit-frame-pointer>"
    "$<${msvc}:/fsanitize=address>")
  target_link_options(multiply_options INTERFACE "$<${gnu_like}:-fsanitize=address,undefined>")
endif()
