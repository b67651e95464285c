#pragma once

#include <cstdint>

namespace multiply {

// How the read of a number ended.
enum class Read { number, not_whole, out_of_range, end_of_input, read_error };

struct Reading {
  Read how;
  int error; // errno of a read error, or 0
};

// Reads a number from standard input: blanks, an optional sign and the digits. The character after
// them is looked at but not used: the next read starts with it, and a file on standard input is
// left right before it. `n` is set only where the read gives a number.
Reading read_number(std::int32_t &n);

} // namespace multiply
