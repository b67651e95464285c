#pragma once

#include <string_view>

// Standard output, through the program's own buffer, whose every failure counts: the first one is
// kept, and told at the close.
namespace multiply::output {

void write(std::string_view bytes);

// Sends what is buffered on, so that it shows before the program waits or writes by another way.
void flush();

// Flushes and closes standard output, and returns the errno of the first write that failed, or 0;
// what follows starts with no failure.
int close();

} // namespace multiply::output
