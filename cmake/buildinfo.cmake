# Run by CPack after repack.cmake: writes beside the archive its record, named as the archive but
# for .tar.gz or .zip (multiply-1.4.0-linux-x86_64.buildinfo), which says what made it: the commit,
# whether the tree differed from it, SOURCE_DATE_EPOCH, the archive's SHA-256, and the exact version
# of every Debian package whose files or programs can change its bytes (Package:), and of the
# libraries that the programs which make and pack it load for other work (Tool-Library:). The
# packages are found from what the build really used: the compiler's dependency files, the linker's,
# and the programs that made and packed the archive with the shared libraries they load; then every
# package that one of them depends on at an exact version, so that apt can install the recorded
# versions together. A file among them that is neither a package's nor the project's stops the
# packing, since no record could tell it. RELEASING.md describes the format; tools/check-record
# checks a record and compares a machine with it.
#
# The record is sorted and holds no time and no folder of the build's, so that it is the same bytes
# wherever it is made on the same packages.

cmake_policy(VERSION 3.25)

# Everything is asked in the C locale, and without what reprotest preloads to vary the time.
set(plain ${CMAKE_COMMAND} -E env --unset=LD_PRELOAD --unset=LD_LIBRARY_PATH LC_ALL=C)

# The record that a failure names. One left by an earlier run would tell of other bytes.
set(record_file "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.buildinfo")
file(REMOVE "${record_file}")

# Stops the packing. An archive that no record tells is not left to be published, nor the checksum
# that an earlier run wrote beside it.
function(stop)
  foreach(archive IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE "${archive}" "${archive}.sha256")
  endforeach()
  string(JOIN "" why ${ARGN})
  message(FATAL_ERROR "buildinfo: ${why}")
endfunction()

execute_process(COMMAND git -C "${CPACK_MULTIPLY_SOURCE_DIR}" rev-parse --verify HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE no_git)
if(no_git OR NOT commit MATCHES "^[0-9a-f]+$")
  message(WARNING "${CPACK_MULTIPLY_SOURCE_DIR} is not a git checkout: the record names no commit")
  set(no_git TRUE)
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

find_program(DPKG_QUERY dpkg-query NO_CACHE)
if(NOT DPKG_QUERY)
  message(WARNING "dpkg-query not found: the record names no package")
endif()

# The files read by the compiler (headers) and by the linker (start files, static libraries), as
# their dependency files name them: make's rules, `target: file file \`, with a space within a name
# written `\ `, and a name that is not absolute taken from the build folder, where both run.
set(decisive "")
string(ASCII 1 space)
foreach(depfile IN LISTS CPACK_MULTIPLY_DEPFILES)
  if(NOT DPKG_QUERY)
    break()
  endif()
  if(NOT EXISTS "${depfile}")
    stop("${depfile} is missing, so the record would lack the packages it names: the release "
      "presets build with Unix Makefiles, which keeps it")
  endif()
  file(READ "${depfile}" text)
  if(text MATCHES ";")
    stop("${depfile} names a file whose name holds a semicolon, which this script cannot take "
      "apart")
  endif()
  string(REPLACE "\\\n" " " text "${text}")
  string(REPLACE "\\ " "${space}" text "${text}")
  string(REPLACE "\\#" "#" text "${text}")
  string(REPLACE "$$" "$" text "${text}")
  string(REGEX MATCHALL "[^ \t\n]+" words "${text}")
  foreach(word IN LISTS words)
    if(NOT word MATCHES ":$")
      string(REPLACE "${space}" " " word "${word}")
      cmake_path(ABSOLUTE_PATH word BASE_DIRECTORY "${CPACK_MULTIPLY_BINARY_DIR}" NORMALIZE)
      list(APPEND decisive "${word}")
    endif()
  endforeach()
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

# Every spelling of `path` that dpkg may know it by, in `result`: under Debian's merged /usr a file
# may be under /lib where the build saw /usr/lib, or the other way round, and a symbolic link is
# known by its own name rather than its target's.
function(spellings path result)
  set(asked "")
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
  list(REMOVE_DUPLICATES asked)
  set(${result} ${asked} PARENT_SCOPE)
endfunction()

# The packages that own the files `paths`, in `result`, and the files that no package owns by any
# of their spellings, in `unowned`. dpkg's lines about diversions name files, not owners.
function(owners paths result unowned)
  set(packages "")
  set(asked "")
  set(count 0)
  foreach(path IN LISTS paths)
    spellings("${path}" spellings_${count})
    list(APPEND asked ${spellings_${count}})
    math(EXPR count "${count} + 1")
  endforeach()
  list(REMOVE_DUPLICATES asked)
  list(SORT asked)
  set(owned "")
  if(DPKG_QUERY AND asked)
    execute_process(COMMAND ${plain} ${DPKG_QUERY} --search -- ${asked}
      OUTPUT_VARIABLE found ERROR_QUIET)
    string(REGEX MATCHALL "[^\n]+" lines "${found}")
    foreach(line IN LISTS lines)
      if(line MATCHES "^(local )?diversion ")
        continue()
      endif()
      if(line MATCHES "^([^ ]+( [^ ]+)*): (/.*)$")
        string(REPLACE ", " ";" names "${CMAKE_MATCH_1}")
        list(APPEND packages ${names})
        list(APPEND owned "${CMAKE_MATCH_3}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES packages)
  endif()
  set(nobodys "")
  set(index 0)
  foreach(path IN LISTS paths)
    set(known FALSE)
    foreach(spelling IN LISTS spellings_${index})
      if(spelling IN_LIST owned)
        set(known TRUE)
        break()
      endif()
    endforeach()
    if(NOT known)
      list(APPEND nobodys "${path}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${result} ${packages} PARENT_SCOPE)
  set(${unowned} ${nobodys} PARENT_SCOPE)
endfunction()

# Of the files `paths`, those that are not the project's own, in `result`. Its own are those in the
# build folder, and those in the source tree that git tracks or that make the tree -dirty; one that
# the project's .gitignore ignores there (a file of another build folder, say) is not.
function(foreign paths result)
  set(others "")
  set(in_tree "")
  foreach(path IN LISTS paths)
    file(REAL_PATH "${path}" real)
    set(where "")
    foreach(folder IN ITEMS BINARY SOURCE)
      file(REAL_PATH "${CPACK_MULTIPLY_${folder}_DIR}" top)
      cmake_path(IS_PREFIX CPACK_MULTIPLY_${folder}_DIR "${path}" NORMALIZE lexically)
      cmake_path(IS_PREFIX top "${real}" NORMALIZE really)
      if(where STREQUAL "" AND (lexically OR really))
        set(where ${folder})
      endif()
    endforeach()
    if(where STREQUAL "")
      list(APPEND others "${path}")
    elseif(where STREQUAL "SOURCE" AND NOT no_git)
      list(APPEND in_tree "${path}")
    endif()
  endforeach()
  if(in_tree)
    execute_process(COMMAND git --literal-pathspecs -C "${CPACK_MULTIPLY_SOURCE_DIR}" ls-files
        --others --ignored --exclude-per-directory=.gitignore --full-name -- ${in_tree}
      OUTPUT_VARIABLE ignored ERROR_QUIET)
    string(REGEX MATCHALL "[^\n]+" ignored "${ignored}")
    foreach(file IN LISTS ignored)
      list(APPEND others "${CPACK_MULTIPLY_SOURCE_DIR}/${file}")
    endforeach()
  endif()
  set(${result} ${others} PARENT_SCOPE)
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
    stop("dpkg-query cannot tell the version of ${package}, so ${record_file} is not written: "
      "${why}")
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
    stop("dpkg-query gives ${package} no version, so ${record_file} is not written")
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
  # A file that can change the bytes and that no package owns is in no record: a header in
  # /usr/local/include or in a folder that CPATH names, a library in one that LIBRARY_PATH names.
  # Nobody could remake the archive from the record, so it is not packed.
  owners("${decisive}" decisive_packages unowned)
  foreign("${unowned}" outsiders)
  if(outsiders)
    list(REMOVE_DUPLICATES outsiders)
    list(JOIN outsiders ", " names)
    stop("no package owns ${names}, which the build read from outside the source and build "
      "trees: no record can tell it, so the archive is not packed. Remove it, or what led the "
      "build to it (CPATH, LIBRARY_PATH, ...)")
  endif()
  closure("${decisive_packages}" "" Package packages)
  set(package_lines ${packages_lines})
  owners("${tool_libraries}" tool_packages unowned)
  closure("${tool_packages}" "${packages_names}" Tool-Library tools)
  set(tool_lines ${tools_lines})
endif()

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  set(epoch unset)
endif()

foreach(archive IN LISTS CPACK_PACKAGE_FILES)
  cmake_path(GET archive FILENAME name)
  file(SHA256 "${archive}" sum)
  set(lines "Format: multiply-buildinfo 3"
    "Commit: ${commit}"
    "Source-Date-Epoch: ${epoch}"
    "Archive: ${name}"
    "SHA256: ${sum}"
    ${package_lines} ${tool_lines})
  # The last line counts them all, itself among them, so that a record cut at a line end, or one
  # that has lost a line, is known for one.
  list(LENGTH lines count)
  math(EXPR count "${count} + 1")
  list(APPEND lines "End: ${count} lines")
  list(JOIN lines "\n" record)
  string(REGEX REPLACE "\\.(tar\\.[a-z0-9]+|tgz|zip)$" "" stem "${name}")
  file(WRITE "${CPACK_PACKAGE_DIRECTORY}/${stem}.buildinfo" "${record}\n")
endforeach()
