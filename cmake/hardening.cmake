# multiply_harden(TARGET): hardens a program as distributions build theirs: stack canaries and
# probes, checked libc and libstdc++ calls, signed return addresses, and on ELF a read-only
# relocation table bound at start and a stack that cannot run code. The landing pads of CET and BTI
# are compiled in, for a C library that marks its own: Debian's does not, and a link with it drops
# the marks. Fortified calls would stand in the sanitizers' way. The options are the target's own,
# so they reach each of its sources.
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" cpu)
set(x86_64 $<BOOL:$<IN_LIST:${cpu},x86_64;amd64>>)
set(x86 $<BOOL:$<IN_LIST:${cpu},x86_64;amd64;i386;i486;i586;i686;x86>>)
set(aarch64 $<BOOL:$<IN_LIST:${cpu},aarch64;arm64>>)

function(multiply_harden target)
  target_compile_options(${target} PRIVATE
    "$<${gnu_like}:-fstack-protector-strong;-fstack-clash-protection>"
    "$<$<AND:${gnu_like},$<NOT:$<BOOL:${MULTIPLY_SANITIZE}>>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>"
    "$<${gnu_like}:-D_GLIBCXX_ASSERTIONS>"
    "$<$<AND:${gnu_like},${x86}>:-fcf-protection=full>"
    "$<$<AND:${gnu_like},${aarch64}>:-mbranch-protection=standard>"
    "$<${msvc}:/GS;/sdl;/guard:cf>")
  target_link_options(${target} PRIVATE
    # MinGW's canaries live in libssp, which only the flag at the link brings in.
    "$<$<AND:${gnu_like},$<PLATFORM_ID:Windows>>:-fstack-protector-strong>"
    "$<${msvc}:/guard:cf;/DYNAMICBASE;/HIGHENTROPYVA;/NXCOMPAT>"
    "$<$<AND:${msvc},${x86_64}>:/CETCOMPAT>")
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    target_link_options(${target} PRIVATE
      "LINKER:-z,relro,-z,now,-z,noexecstack" "LINKER:--as-needed")
  endif()
endfunction()
