# Compares the Debian packages of this machine with those of a release archive's record:
#   cmake -P cmake/check-buildinfo.cmake multiply-<version>-<platform>.buildinfo
# Prints one line and exits 0 where every recorded package is installed at its recorded version.
# Otherwise prints each package that differs, with both versions, and each that is missing, then
# the apt-get command that installs the recorded versions, and exits 1.
cmake_policy(VERSION 3.25)

set(record "${CMAKE_ARGV3}")
if(record STREQUAL "" OR NOT EXISTS "${record}")
  message(FATAL_ERROR "usage: cmake -P cmake/check-buildinfo.cmake FILE.buildinfo")
endif()
find_program(DPKG_QUERY dpkg-query NO_CACHE)
if(NOT DPKG_QUERY)
  message(FATAL_ERROR "check-buildinfo: dpkg is missing, so this machine's packages cannot be "
    "compared with ${record}")
endif()

file(STRINGS "${record}" lines REGEX "^Package: ")
set(install "")
set(differ 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^Package: ([^ ]+) ([^ ]+)$")
    message(FATAL_ERROR "check-buildinfo: ${record}: not a package line: ${line}")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(recorded "${CMAKE_MATCH_2}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
      ${DPKG_QUERY} --show "--showformat=\${db:Status-Abbrev}\${Version}" ${name}
    OUTPUT_VARIABLE found ERROR_QUIET)
  if(found MATCHES "^ii +(.+)$")
    set(installed "${CMAKE_MATCH_1}")
    if(installed STREQUAL recorded)
      continue()
    endif()
    message("${name}: recorded ${recorded}, installed ${installed}")
  else()
    message("${name}: recorded ${recorded}, not installed")
  endif()
  math(EXPR differ "${differ} + 1")
  string(APPEND install " ${name}=${recorded}")
endforeach()

list(LENGTH lines count)
if(differ EQUAL 0)
  message("check-buildinfo: all ${count} packages of ${record} are installed at their recorded "
    "versions")
else()
  message("apt-get install --allow-downgrades${install}")
  message(FATAL_ERROR "check-buildinfo: ${differ} of the ${count} packages of ${record} differ")
endif()
