# Run by CPack after repack.cmake: writes beside the archive its record, <archive name>.buildinfo,
# which says what made it: the commit, SOURCE_DATE_EPOCH, the archive's SHA-256, and the exact
# version of every Debian package whose files the build read or whose programs it ran. The
# packages are found from what the build really used: the compiler's dependency file, the
# linker's, and the programs that made and packed the archive with the shared libraries they load.
# RELEASING.md describes the format; cmake/check-buildinfo.cmake compares a machine with a record.
#
# The record is sorted and holds no time and no folder of the build's, so that it is the same bytes
# wherever it is made on the same packages.

cmake_policy(VERSION 3.25)

# Everything is asked in the C locale, and without what reprotest preloads to vary the time.
set(plain ${CMAKE_COMMAND} -E env --unset=LD_PRELOAD --unset=LD_LIBRARY_PATH LC_ALL=C)

# The files read by the compiler (headers) and by the linker (start files, static libraries).
set(files "")
foreach(depfile IN LISTS CPACK_MULTIPLY_DEPFILES)
  if(NOT EXISTS "${depfile}")
    message(WARNING "${depfile}: missing, so the record lacks the packages it would name")
    continue()
  endif()
  file(READ "${depfile}" text)
  string(REGEX REPLACE "\\\\\n" " " text "${text}")
  string(REGEX MATCHALL "/[^ \n:]+" paths "${text}")
  list(APPEND files ${paths})
endforeach()

# The programs: the compiler and what it runs, strip, CMake and CPack, bsdtar and, for Windows'
# text page, groff's.
set(programs ${CPACK_MULTIPLY_PROGRAMS})
foreach(tool IN ITEMS cc1plus collect2 lto-wrapper as ld)
  execute_process(COMMAND ${plain} ${CPACK_MULTIPLY_CXX} -print-prog-name=${tool}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT IS_ABSOLUTE "${path}")
    find_program(found_${tool} NAMES ${path} NO_CACHE)
    set(path "${found_${tool}}")
  endif()
  if(EXISTS "${path}")
    list(APPEND programs "${path}")
  endif()
endforeach()
list(APPEND files ${programs} "${CPACK_MULTIPLY_CMAKE_ROOT}/Modules/CPack.cmake")
# The shared libraries each program loads.
foreach(program IN LISTS programs)
  execute_process(COMMAND ${plain} ldd "${program}" OUTPUT_VARIABLE text ERROR_QUIET)
  string(REGEX MATCHALL "(^|[ \t])/[^ \t\n]+" paths "${text}")
  list(TRANSFORM paths STRIP)
  list(APPEND files ${paths})
endforeach()

# dpkg knows a file by the path its package ships, which under Debian's merged /usr may be under
# /lib where the build saw /usr/lib, or the other way round, and a symbolic link by its own name
# rather than its target's: every spelling is asked.
set(asked "")
foreach(path IN LISTS files)
  cmake_path(NORMAL_PATH path)
  # Each link on the way, as /usr/bin/c++ leads through the alternatives to g++-12.
  set(chain "${path}")
  set(link "${path}")
  while(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" target)
    if(NOT IS_ABSOLUTE "${target}")
      cmake_path(GET link PARENT_PATH parent)
      set(target "${parent}/${target}")
    endif()
    cmake_path(NORMAL_PATH target OUTPUT_VARIABLE link)
    if(link IN_LIST chain)
      break()
    endif()
    list(APPEND chain "${link}")
  endwhile()
  file(REAL_PATH "${path}" real)
  foreach(spelling IN LISTS chain ITEMS "${real}")
    list(APPEND asked "${spelling}")
    if(spelling MATCHES "^/usr(/(bin|sbin|lib|lib32|lib64|libx32)/.*)$")
      list(APPEND asked "${CMAKE_MATCH_1}")
    elseif(spelling MATCHES "^/(bin|sbin|lib|lib32|lib64|libx32)/")
      list(APPEND asked "/usr${spelling}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES asked)
list(SORT asked)

set(packages "")
find_program(DPKG_QUERY dpkg-query NO_CACHE)
if(DPKG_QUERY AND asked)
  # Paths that no package owns, the project's own among them, are left out.
  execute_process(COMMAND ${plain} ${DPKG_QUERY} --search ${asked}
    OUTPUT_VARIABLE owners ERROR_QUIET)
  string(REGEX MATCHALL "[^\n]+" lines "${owners}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^diversion ")
      continue()
    endif()
    if(line MATCHES "^([^ ]+( [^ ]+)*): /")
      string(REPLACE ", " ";" names "${CMAKE_MATCH_1}")
      list(APPEND packages ${names})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  list(SORT packages)
else()
  message(WARNING "dpkg-query not found: the record names no package")
endif()

execute_process(COMMAND git -C "${CPACK_MULTIPLY_SOURCE_DIR}" rev-parse --verify HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE no_git)
if(no_git OR NOT commit MATCHES "^[0-9a-f]+$")
  message(WARNING "${CPACK_MULTIPLY_SOURCE_DIR} is not a git checkout: the record names no commit")
  set(commit unknown)
endif()
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  set(epoch unset)
endif()

foreach(archive IN LISTS CPACK_PACKAGE_FILES)
  cmake_path(GET archive FILENAME name)
  file(SHA256 "${archive}" sum)
  set(record "Format: multiply-buildinfo 1\n")
  string(APPEND record "Commit: ${commit}\n")
  string(APPEND record "Source-Date-Epoch: ${epoch}\n")
  string(APPEND record "Archive: ${name}\n")
  string(APPEND record "SHA256: ${sum}\n")
  foreach(package IN LISTS packages)
    execute_process(COMMAND ${plain} ${DPKG_QUERY} --show --showformat=\${Version} ${package}
      OUTPUT_VARIABLE version ERROR_QUIET)
    string(APPEND record "Package: ${package} ${version}\n")
  endforeach()
  string(REGEX REPLACE "\\.(tar\\.[a-z0-9]+|tgz|zip)$" "" stem "${name}")
  file(WRITE "${CPACK_PACKAGE_DIRECTORY}/${stem}.buildinfo" "${record}")
endforeach()
