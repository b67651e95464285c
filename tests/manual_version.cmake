# Fails unless the title line of the manual page `page` names the program's `version`:
#   cmake -D page=multiply.1 -D version=1.0.0 -P manual_version.cmake
file(STRINGS "${page}" title REGEX "^\\.TH ")
string(REPLACE "." "\\." pattern "${version}")
if(NOT title MATCHES "^\\.TH MULTIPLY 1 [^ ]+ \"multiply ${pattern}\" ")
  message(FATAL_ERROR "${page}: the title line should name multiply ${version}:\n  ${title}")
endif()
