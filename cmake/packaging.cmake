# Release archives, by `cmake --build <dir> --target package`: multiply-<version>-<system>-<cpu>,
# a .tar.gz or, for Windows, a .zip, each with a SHA-256 checksum file beside it, and a record of
# what made it (buildinfo.cmake): the files that the compiler and the linker read, and the
# programs that made and packed it. Included once the target multiply and its list of sources,
# multiply_sources, are made.
include(CheckLinkerFlag)

string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" platform)
string(REPLACE "amd64" "x86_64" platform "${platform}")
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${platform})
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
find_program(CPACK_BSDTAR bsdtar)

# The compiler's dependency file of each source, and the linker's where it writes one.
set(depfiles "")
foreach(source IN LISTS multiply_sources)
  list(APPEND depfiles
    ${PROJECT_BINARY_DIR}/CMakeFiles/multiply.dir/${source}${CMAKE_CXX_OUTPUT_EXTENSION}.d)
endforeach()
check_linker_flag(CXX "LINKER:--dependency-file=${PROJECT_BINARY_DIR}/probe.d"
  MULTIPLY_LINKER_DEPFILE)
if(MULTIPLY_LINKER_DEPFILE)
  target_link_options(multiply PRIVATE
    "LINKER:--dependency-file=${PROJECT_BINARY_DIR}/multiply.link.d")
  list(APPEND depfiles ${PROJECT_BINARY_DIR}/multiply.link.d)
endif()
set(CPACK_MULTIPLY_DEPFILES ${depfiles})
set(CPACK_MULTIPLY_CXX ${CMAKE_CXX_COMPILER})
# The programs that make the bytes, and those that pack them.
set(CPACK_MULTIPLY_TOOLCHAIN ${CMAKE_CXX_COMPILER} ${CMAKE_STRIP})
set(CPACK_MULTIPLY_PACKERS ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND} ${CPACK_BSDTAR})
if(WIN32 AND GROFF)
  cmake_path(GET GROFF PARENT_PATH groff_bin)
  list(APPEND CPACK_MULTIPLY_PACKERS ${GROFF} ${groff_bin}/troff ${groff_bin}/grotty)
endif()
set(CPACK_MULTIPLY_CMAKE_ROOT ${CMAKE_ROOT})
set(CPACK_MULTIPLY_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_MULTIPLY_BINARY_DIR ${PROJECT_BINARY_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/source-date-epoch.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/repack.cmake
  ${PROJECT_SOURCE_DIR}/cmake/buildinfo.cmake)
include(CPack)
