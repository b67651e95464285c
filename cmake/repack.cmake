# Run by CPack once it has packed its staging folder, before it writes the checksum: packs the
# folder again with bsdtar (Debian: libarchive-tools), so that an archive is the same whoever packs
# it and wherever. CPack adds the files in the order the file system lists them and records the
# packer as their owner; here they come in order of name, owned by root, with the times of
# SOURCE_DATE_EPOCH where it is set, and with folders opened to all whatever the umask.

if(NOT CPACK_BSDTAR)
  message(FATAL_ERROR "bsdtar (Debian: libarchive-tools) is needed to make the archives")
endif()

cmake_path(GET CPACK_TEMPORARY_DIRECTORY FILENAME top)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
  "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT entries)

# An mtree list of the members, which bsdtar packs in its order. What it does not give, a file's
# mode among them, bsdtar takes from the file.
set(owner "uid=0 gid=0 uname=root gname=root")
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  string(APPEND owner " time=$ENV{SOURCE_DATE_EPOCH}")
endif()
set(list "#mtree\n")
foreach(entry IN LISTS entries)
  # mtree would need other characters escaped; the install rules name no such file.
  if(NOT entry MATCHES "^[A-Za-z0-9._+/-]+$")
    message(FATAL_ERROR "${entry}: a name that the archive's list cannot hold as it is")
  endif()
  if(IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}/${entry}")
    string(APPEND list "${top}/${entry} type=dir mode=0755 ${owner}\n")
  else()
    string(APPEND list "${top}/${entry} type=file ${owner}\n")
  endif()
endforeach()
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/${top}.mtree" "${list}")

foreach(archive IN LISTS CPACK_PACKAGE_FILES)
  # The same tar format as CPack's, compressed as the archive's name says; no time in a gzip header.
  if(archive MATCHES "\\.zip$")
    set(format --format zip)
  elseif(archive MATCHES "\\.(tar\\.gz|tgz)$")
    set(format --format paxr --gzip --options gzip:!timestamp)
  elseif(archive MATCHES "\\.tar\\.xz$")
    set(format --format paxr --xz)
  elseif(archive MATCHES "\\.tar\\.bz2$")
    set(format --format paxr --bzip2)
  elseif(archive MATCHES "\\.tar\\.zst$")
    set(format --format paxr --zstd)
  elseif(archive MATCHES "\\.tar$")
    set(format --format paxr)
  else()
    message(FATAL_ERROR "${archive}: not a kind of archive that this script packs again")
  endif()
  # A zip holds its members' times in local time: taken in UTC, they are the same in every zone.
  # The names are ASCII, which the C locale writes as they are.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 LC_ALL=C
      ${CPACK_BSDTAR} -c ${format} -f "${archive}" "@${top}.mtree"
    WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
