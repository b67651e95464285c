# Read by CPack before it installs and packs anything (CPACK_PROJECT_CONFIG_FILE): where the caller
# has not set SOURCE_DATE_EPOCH, sets it for the rest of the packing to the time of the commit that
# the source tree is a checkout of, so that `cmake --workflow --preset <platform>` alone makes a
# release's bytes. It stands in for every time that the archive would hold: strip writes it into
# multiply.exe, and repack.cmake gives it to the archive's members.
# Where neither is known, the files keep their own times.
cmake_policy(VERSION 3.25)

if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  # A signature that the caller's git shows with every commit would come before the time.
  execute_process(
    COMMAND git -C "${CPACK_MULTIPLY_SOURCE_DIR}" log -1 --no-show-signature --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE no_git)
  if(NOT no_git)
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  endif()
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^([0-9]+)?$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"$ENV{SOURCE_DATE_EPOCH}\", not a number of seconds")
endif()
