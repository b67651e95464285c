# Run by CPack after repack.cmake: writes beside the archive its record, <archive name>.buildinfo,
# which says what made it: the commit, whether the tree differed from it,
# SOURCE_DATE_EPOCH, the archive's SHA-256, and the exact version of every Debian package whose
# files or programs can change its bytes (Package:), and of the libraries that the programs which
# make and pack it load for other work (Tool-Library:). The packages are found from what the build
# really used: the compiler's dependency files, the linker's, and the programs that made and packed
# the archive with the shared libraries they load; then every package that one of them depends on
# at an exact version, so that apt can install the recorded versions together. RELEASING.md
# describes the format; cmake/check-buildinfo.cmake compares a machine with a record.
#
# The record is sorted and holds no time and no folder of the build's, so that it is the same bytes
# wherever it is made on the same packages.

cmake_policy(VERSION 3.25)

# Everything is asked in the C locale, and without what reprotest preloads to vary the time.
set(plain ${CMAKE_COMMAND} -E env --unset=LD_PRELOAD --unset=LD_LIBRARY_PATH LC_ALL=C)

# The record that a failure names. One left by an earlier run would tell of other bytes.
set(record_file "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.buildinfo")
file(REMOVE "${record_file}")

find_program(DPKG_QUERY dpkg-query NO_CACHE)
if(NOT DPKG_QUERY)
  message(WARNING "dpkg-query not found: the record names no package")
endif()

# The files read by the compiler (headers) and by the linker (start files, static libraries).
set(decisive "")
foreach(depfile IN LISTS CPACK_MULTIPLY_DEPFILES)
  if(NOT DPKG_QUERY)
    break()
  endif()
  if(NOT EXISTS "${depfile}")
    message(FATAL_ERROR "buildinfo: ${depfile} is missing, so the record would lack the packages "
      "it names: the release presets build with Unix Makefiles, which keeps it")
  endif()
  file(READ "${depfile}" text)
  string(REGEX REPLACE "\\\\\n" " " text "${text}")
  string(REGEX MATCHALL "/[^ \n:]+" paths "${text}")
  list(APPEND decisive ${paths})
endforeach()

# The programs that make the bytes: the compiler and what it runs, and strip. The shared libraries
# they load do the work with them.
set(toolchain ${CPACK_MULTIPLY_TOOLCHAIN})
foreach(tool IN ITEMS cc1plus collect2 lto-wrapper as ld)
  execute_process(COMMAND ${plain} ${CPACK_MULTIPLY_CXX} -print-prog-name=${tool}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT IS_ABSOLUTE "${path}")
    find_program(found_${tool} NAMES ${path} NO_CACHE)
    set(path "${found_${tool}}")
  endif()
  if(EXISTS "${path}")
    list(APPEND toolchain "${path}")
  endif()
endforeach()

# The shared libraries that `program` loads, in `result`.
function(loaded program result)
  execute_process(COMMAND ${plain} ldd "${program}" OUTPUT_VARIABLE text ERROR_QUIET)
  string(REGEX MATCHALL "(^|[ \t])/[^ \t\n]+" paths "${text}")
  list(TRANSFORM paths STRIP)
  set(${result} ${paths} PARENT_SCOPE)
endfunction()

foreach(program IN LISTS toolchain)
  loaded("${program}" libraries)
  list(APPEND decisive "${program}" ${libraries})
endforeach()

# The programs that pack: CMake and CPack with CPack's module, bsdtar and, for Windows' text page,
# groff's. Of what they load, only the libarchive and zlib that bsdtar writes the archive with can
# change a byte; the rest (networking, cryptography, XML, ...) is there for other work.
set(tool_libraries "")
list(APPEND decisive ${CPACK_MULTIPLY_PACKERS} "${CPACK_MULTIPLY_CMAKE_ROOT}/Modules/CPack.cmake")
foreach(program IN LISTS CPACK_MULTIPLY_PACKERS)
  loaded("${program}" libraries)
  foreach(library IN LISTS libraries)
    cmake_path(GET library FILENAME name)
    if(program STREQUAL CPACK_BSDTAR AND name MATCHES "^lib(archive|z)\\.so")
      list(APPEND decisive "${library}")
    else()
      list(APPEND tool_libraries "${library}")
    endif()
  endforeach()
endforeach()

# Every spelling of each path in `paths` that dpkg may know it by, in `result`: under Debian's
# merged /usr a file may be under /lib where the build saw /usr/lib, or the other way round, and a
# symbolic link is known by its own name rather than its target's.
function(spellings paths result)
  set(asked "")
  foreach(path IN LISTS paths)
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
  set(${result} ${asked} PARENT_SCOPE)
endfunction()

# The packages that own the files `paths`, in `result`. Files that no package owns, the project's
# own among them, are left out, and so are dpkg's lines about diversions, which name files.
function(owners paths result)
  set(packages "")
  spellings("${paths}" asked)
  if(DPKG_QUERY AND asked)
    execute_process(COMMAND ${plain} ${DPKG_QUERY} --search -- ${asked}
      OUTPUT_VARIABLE found ERROR_QUIET)
    string(REGEX MATCHALL "[^\n]+" lines "${found}")
    foreach(line IN LISTS lines)
      if(line MATCHES "^(local )?diversion ")
        continue()
      endif()
      if(line MATCHES "^([^ ]+( [^ ]+)*): /")
        string(REPLACE ", " ";" names "${CMAKE_MATCH_1}")
        list(APPEND packages ${names})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES packages)
  endif()
  set(${result} ${packages} PARENT_SCOPE)
endfunction()

# Asks dpkg for `package`'s name as it gives it, its version, its architecture and the packages it
# depends on at an exact version: sets <prefix>_name, _version and _exact. `package` is a name,
# with its architecture where one was given, and may end with /<architecture>, the one to take
# where several are installed.
function(ask package prefix)
  set(preferred "")
  if(package MATCHES "^(.*)/(.*)$")
    set(package "${CMAKE_MATCH_1}")
    set(preferred "${CMAKE_MATCH_2}")
  endif()
  execute_process(COMMAND ${plain} ${DPKG_QUERY} --show
      "--showformat=\${binary:Package}\\t\${Version}\\t\${Architecture}\\t\${Pre-Depends}, \${Depends}\\n"
      -- ${package}
    OUTPUT_VARIABLE found ERROR_VARIABLE why RESULT_VARIABLE failed)
  string(REGEX MATCHALL "[^\n]+" lines "${found}")
  if(failed OR NOT lines)
    string(STRIP "${why}" why)
    message(FATAL_ERROR "buildinfo: dpkg-query cannot tell the version of ${package}, so "
      "${record_file} is not written: ${why}")
  endif()
  # Of several architectures installed, the one wanted, else one for all, else the first.
  list(GET lines 0 chosen)
  foreach(arch IN ITEMS all ${preferred})
    foreach(line IN LISTS lines)
      if(line MATCHES "^[^\t]*\t[^\t]*\t${arch}\t")
        set(chosen "${line}")
        break()
      endif()
    endforeach()
  endforeach()
  string(REPLACE "\t" ";" fields "${chosen}")
  list(GET fields 0 name)
  list(GET fields 1 version)
  list(GET fields 2 arch)
  list(GET fields 3 depends)
  if(version STREQUAL "")
    message(FATAL_ERROR "buildinfo: dpkg-query gives ${package} no version, so ${record_file} is "
      "not written")
  endif()
  # A dependency at an exact version: a name, perhaps :any or an architecture, then (= version),
  # and no alternative beside it.
  set(exact "")
  string(REPLACE ", " ";" entries "${depends}")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^([a-z0-9][a-z0-9+.-]*)(:[a-z0-9-]+)? \\(= [^)]+\\)$")
      set(wanted "${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_2 AND NOT CMAKE_MATCH_2 STREQUAL ":any")
        string(APPEND wanted "${CMAKE_MATCH_2}")
      elseif(NOT arch STREQUAL "all")
        # Unqualified, it is a package of the depender's own architecture, or one for all.
        set(wanted "${wanted}/${arch}")
      endif()
      list(APPEND exact "${wanted}")
    endif()
  endforeach()
  set(${prefix}_name "${name}" PARENT_SCOPE)
  set(${prefix}_version "${version}" PARENT_SCOPE)
  set(${prefix}_exact "${exact}" PARENT_SCOPE)
endfunction()

# The record's lines for `packages` and, recursively, every package they depend on at an exact
# version, leaving out those named in `known`: sets <prefix>_lines and <prefix>_names.
function(closure packages known field prefix)
  set(pending ${packages})
  set(seen ${known})
  set(lines "")
  set(names "")
  while(pending)
    list(POP_FRONT pending package)
    if(package IN_LIST seen)
      continue()
    endif()
    ask("${package}" one)
    if(one_name IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${package}" "${one_name}")
    list(APPEND names "${one_name}")
    list(APPEND lines "${field}: ${one_name} ${one_version}")
    list(APPEND pending ${one_exact})
  endwhile()
  list(SORT lines)
  set(${prefix}_lines ${lines} PARENT_SCOPE)
  set(${prefix}_names ${names} PARENT_SCOPE)
endfunction()

set(package_lines "")
set(tool_lines "")
if(DPKG_QUERY)
  owners("${decisive}" decisive_packages)
  closure("${decisive_packages}" "" Package packages)
  set(package_lines ${packages_lines})
  owners("${tool_libraries}" tool_packages)
  closure("${tool_packages}" "${packages_names}" Tool-Library tools)
  set(tool_lines ${tools_lines})
endif()

execute_process(COMMAND git -C "${CPACK_MULTIPLY_SOURCE_DIR}" rev-parse --verify HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE no_git)
if(no_git OR NOT commit MATCHES "^[0-9a-f]+$")
  message(WARNING "${CPACK_MULTIPLY_SOURCE_DIR} is not a git checkout: the record names no commit")
  set(commit unknown)
else()
  # Tracked files that differ from the commit made other bytes than it would, and so may files that
  # git does not track and that the project's .gitignore does not ignore: a module put in cmake/ is
  # loaded in place of CMake's own. The build folder is not an input, wherever it is.
  execute_process(COMMAND git -C "${CPACK_MULTIPLY_SOURCE_DIR}" status --porcelain
      --untracked-files=no
    OUTPUT_VARIABLE changed ERROR_QUIET)
  execute_process(COMMAND git -C "${CPACK_MULTIPLY_SOURCE_DIR}" ls-files --others --directory
      --no-empty-directory --exclude-per-directory=.gitignore
    OUTPUT_VARIABLE listed ERROR_QUIET)
  cmake_path(RELATIVE_PATH CPACK_MULTIPLY_BINARY_DIR BASE_DIRECTORY "${CPACK_MULTIPLY_SOURCE_DIR}"
    OUTPUT_VARIABLE build_folder)
  string(REGEX MATCHALL "[^\n]+" listed "${listed}")
  set(untracked "")
  foreach(file IN LISTS listed)
    if(NOT file STREQUAL "${build_folder}/")
      list(APPEND untracked "${file}")
    endif()
  endforeach()
  if(untracked)
    list(JOIN untracked ", " names)
    message(STATUS "buildinfo: the tree holds files that git does not track, so the record says "
      "-dirty: ${names}")
  endif()
  if(NOT changed STREQUAL "" OR untracked)
    string(APPEND commit "-dirty")
  endif()
endif()
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  set(epoch unset)
endif()

foreach(archive IN LISTS CPACK_PACKAGE_FILES)
  cmake_path(GET archive FILENAME name)
  file(SHA256 "${archive}" sum)
  set(record "Format: multiply-buildinfo 2\n")
  string(APPEND record "Commit: ${commit}\n")
  string(APPEND record "Source-Date-Epoch: ${epoch}\n")
  string(APPEND record "Archive: ${name}\n")
  string(APPEND record "SHA256: ${sum}\n")
  foreach(line IN LISTS package_lines tool_lines)
    string(APPEND record "${line}\n")
  endforeach()
  string(REGEX REPLACE "\\.(tar\\.[a-z0-9]+|tgz|zip)$" "" stem "${name}")
  file(WRITE "${CPACK_PACKAGE_DIRECTORY}/${stem}.buildinfo" "${record}")
endforeach()
