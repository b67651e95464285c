# The manual page made into text, multiply.txt, for Windows, where no man reads multiply.1: made by
# groff where it is found, and installed beside the program.
find_program(GROFF groff)
if(GROFF)
  add_custom_command(OUTPUT multiply.txt
    COMMAND ${GROFF} -man -Tutf8 -P-cbou -rHY=0 ${PROJECT_SOURCE_DIR}/multiply.1 > multiply.txt
    DEPENDS multiply.1 VERBATIM)
  add_custom_target(manual ALL DEPENDS multiply.txt)
  install(FILES ${PROJECT_BINARY_DIR}/multiply.txt DESTINATION .)
else()
  message(STATUS "multiply: groff not found; the manual page is not made into multiply.txt")
endif()
