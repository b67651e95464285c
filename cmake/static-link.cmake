# multiply_link(TARGET SOURCES...): links the program statically where MULTIPLY_STATIC and the
# toolchain allow, as a static PIE where the toolchain can link one, and otherwise as a
# position-independent program on the shared libraries. Most of a run is spent loading shared
# libraries, so a static program starts almost as fast as one that does nothing. The sanitizers
# need the shared C library.
#
# Not every toolchain can link a static executable: macOS never does, and many Linux systems lack
# the static C library. The probes link the program's own sources with the flags.
include(CheckPIESupported)

# Sets the cache variable `result` to whether `sources` compile with the program's definitions and
# `compile_flags`, and link with `link_flags`.
function(multiply_probe result compile_flags link_flags sources)
  if(NOT DEFINED CACHE{${result}})
    list(TRANSFORM multiply_definitions PREPEND -D OUTPUT_VARIABLE definitions)
    try_compile(linked ${CMAKE_CURRENT_BINARY_DIR}/${result}
      SOURCES ${sources}
      CXX_STANDARD 20
      COMPILE_DEFINITIONS ${definitions} ${compile_flags}
      LINK_OPTIONS ${link_flags})
    set(${result} ${linked} CACHE INTERNAL "A probe of the toolchain's static links")
  endif()
endfunction()

function(multiply_link target)
  check_pie_supported()
  set(sources ${ARGN})
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set(static_pie OFF)
  if(MULTIPLY_SANITIZE OR NOT MULTIPLY_STATIC)
    set(link_static OFF)
  elseif(MSVC)
    # MSVC always has its static runtime.
    set(link_static ON)
  else()
    multiply_probe(MULTIPLY_CAN_LINK_STATIC "" -static "${sources}")
    set(link_static ${MULTIPLY_CAN_LINK_STATIC})
    # A static PIE needs the C library's self-relocating start file (rcrt1.o), which not every
    # Linux toolchain has.
    if(link_static AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
      multiply_probe(MULTIPLY_CAN_LINK_STATIC_PIE -fPIE -static-pie "${sources}")
      set(static_pie ${MULTIPLY_CAN_LINK_STATIC_PIE})
      if(NOT static_pie)
        message(STATUS "multiply: this toolchain cannot link a static PIE; the static program is "
          "not position-independent")
      endif()
    endif()
    if(NOT link_static AND MULTIPLY_STATIC STREQUAL "AUTO")
      message(STATUS "multiply: this toolchain cannot link statically; linking to shared libraries")
    elseif(NOT link_static)
      message(FATAL_ERROR "MULTIPLY_STATIC is ${MULTIPLY_STATIC}, but this toolchain cannot link a "
        "static executable (its static C or C++ libraries are missing): use AUTO or OFF.")
    endif()
  endif()
  if(link_static)
    set_target_properties(${target} PROPERTIES
      MSVC_RUNTIME_LIBRARY MultiThreaded$<$<CONFIG:Debug>:Debug>)
    if(static_pie)
      # -static-pie, not -pie: the two flags together are not a static PIE.
      target_compile_options(${target} PRIVATE -fPIE)
      target_link_options(${target} PRIVATE -static-pie)
    else()
      target_link_options(${target} PRIVATE $<${gnu_like}:-static>)
    endif()
  else()
    # A position-independent program, whose addresses differ from run to run.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
endfunction()
