# Release archives, by `cmake --build <dir> --target package`: multiply-<version>-<platform>, a
# .tar.gz or, for Windows, a .zip, each with a SHA-256 checksum file beside it. tools/release
# makes them in the release's root and writes beside them their one record.
# The release presets give their own name as the platform, so that the release, the remake and CI
# find each archive by its preset's name alone; a build outside them names the toolchain's system
# and processor.
string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" platform)
string(REPLACE "amd64" "x86_64" platform "${platform}")
set(MULTIPLY_PLATFORM ${platform} CACHE STRING "The platform that the release archive is named for")
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${MULTIPLY_PLATFORM})
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
find_program(CPACK_BSDTAR bsdtar)
set(CPACK_MULTIPLY_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/source-date-epoch.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/repack.cmake)
include(CPack)
