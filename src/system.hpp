#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Standard input and output as this platform's system gives them, with nothing buffered or
// converted on the way: the program keeps its own buffers, and so knows what it has used.
namespace multiply::system {

struct Got {
  std::size_t bytes; // how many were read: 0 at the end of the input or on a failure
  int error;         // errno of the failure, or 0
};

// Reads what standard input has, up to `size` bytes, into `into`; waits until it has some. The
// input ends where this platform ends it; on Windows, at a Ctrl-Z, at which a file is left.
Got read(char *into, std::size_t size);

// Moves standard input's file offset by `bytes`, back or ahead. Returns 0, or errno where it is no
// file that can seek.
int seek(std::int64_t bytes);

// Writes all of `bytes` to standard output. Returns 0, or errno of the write that failed.
int write(std::string_view bytes);

// Closes standard output. Returns 0, or errno.
int close_output();

} // namespace multiply::system
